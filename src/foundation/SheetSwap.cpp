/*
 * Exchanges two named sheets as a journaled transaction, and at start-up puts back a swap that was
 * cut short. swap() first writes the in-memory names, view and options to disk and copies the
 * three settings files. It then records the two folders in Tempfrom and TempTo, tags each folder
 * with where it came from, and moves the folders through TempFolder. Last it writes the swapped
 * names, views and options and deletes Tempfrom. rollBack() reads that journal, undo() moves the
 * folders back by their tags and restores the copies, and removeLeftovers() clears journal, tags
 * and copies.
 */
#include "foundation/SheetSwap.h"

#include "foundation/AnsiText.h"
#include "foundation/DataFiles.h"
#include "foundation/DataFolder.h"
#include "foundation/FatalExit.h"
#include "foundation/OptionsRecord.h"
#include "foundation/PauseMs.h"
#include "foundation/Settings.h"
#include "foundation/SheetNames.h"
#include "foundation/UserMessages.h"
#include "foundation/ViewRecord.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <array>
#include <utility>

namespace corvane {

namespace {

// The tags say which folder a folder was before the swap began.
const QByteArray FromTag = QByteArrayLiteral("Tempfrom");
// Only the first OrdinaryViews records of Views.dat get their sheet exchanged; any record after
// them keeps its bytes.
const QByteArray ToTag = QByteArrayLiteral("TempTo");
constexpr int OrdinaryViews = 8;

// A journal record names a sheet folder; only "Group<n>" of a named sheet inside the data folder is accepted,
// so a damaged record can never move anything else.
QString sheetFolderFromRecord(const QString& dataFolder, const QByteArray& record)
{
    // Only the last path component is kept and the folder is rebuilt under dataFolder, so the
    // result has the same form as sheetFolder(). For example, "x/group7/" loses its slash, matches
    // "group7" and gives dataFolder + "Group7". "Group20" and "Group05" do not match, since
    // 1?[0-9] allows only 0..19 without a leading zero.
    QString path = decodeAnsi(record).trimmed();
    while (path.endsWith(QLatin1Char('/'))) {
        path.chop(1);
    }
    static const QRegularExpression pattern(QStringLiteral("^Group(1?[0-9])$"),
                                            QRegularExpression::CaseInsensitiveOption);
    const auto match = pattern.match(QFileInfo(path).fileName());
    if (!match.hasMatch()) {
        return {};
    }
    return dataFolder + QStringLiteral("Group") + match.captured(1);
}

// Changes value only when it equals a or b. With a=3 and b=7, 3 becomes 7, 7 becomes 3 and 5 stays
// 5.
template <typename Number>
void exchange(Number& value, int a, int b)
{
    if (value == a) {
        value = static_cast<Number>(b);
    } else if (value == b) {
        value = static_cast<Number>(a);
    }
}

} // namespace

SheetSwap::SheetSwap(DataFolderSetup& folders,
                     DataFiles& files,
                     FatalExit& fatal,
                     UserMessages& messages,
                     QString dataFolder)
    : m_folders(folders)
    , m_files(files)
    , m_fatal(fatal)
    , m_messages(messages)
    , m_dataFolder(std::move(dataFolder))
{ }

QString SheetSwap::failureText(const QString& from, const QString& to)
{
    return QStringLiteral("The sheets could not be swapped: the folder %1 could not be renamed to %2.\n\n"
                          "Another program may be using a file in it. Your sheets are as they were.")
        .arg(QDir::toNativeSeparators(from), QDir::toNativeSeparators(to));
}

QString SheetSwap::busyText()
{
    return QStringLiteral("The sheets cannot be swapped: the data folder still holds the folder TempFolder or "
                          "the files Tempfrom and TempTo of an earlier swap.\n\nNothing was changed.");
}

// No trailing slash, so its result compares equal to the paths sheetFolderFromRecord builds.
QString SheetSwap::sheetFolder(int sheet) const
{
    return m_dataFolder + QStringLiteral("Group%1").arg(sheet);
}

void SheetSwap::notify(Step step)
{
    if (m_observer) {
        m_observer(step);
    }
}

// Uses the injected rename when one is set, otherwise QDir. With RenameAttempts 5 and RetryPauseMs
// 100 there are at most four pauses, about 400 ms, and no pause after the last failure.
bool SheetSwap::renameFolder(const QString& from, const QString& to)
{
    for (int attempt = 1;; ++attempt) {
        if (m_rename ? m_rename(from, to) : QDir().rename(from, to)) {
            return true;
        }
        if (attempt == RenameAttempts) {
            return false;
        }
        pauseMs(RetryPauseMs);
    }
}

void SheetSwap::copySettings()
{
    // These copies are what undo() writes back; it restores only the copies that exist.
    for (const auto& [original, copy] : {std::pair {SheetNames::FileName, GroupsCopy},
                                         std::pair {Settings::ViewsFile, ViewsCopy},
                                         std::pair {Settings::OptionsFile, OptionsCopy}}) {
        m_files.write(path(copy), m_files.read(path(original)));
    }
}

void SheetSwap::writeSwappedViews(int a, int b)
{
    QByteArray views = m_files.read(path(Settings::ViewsFile));
    // Stops after the eighth record or at the last whole record, so a short file has fewer records
    // exchanged. Only records whose sheet changed are re-encoded.
    for (int view = 0; view < OrdinaryViews && (view + 1) * ViewRecord::Size <= views.size(); ++view) {
        const qsizetype offset = static_cast<qsizetype>(view) * ViewRecord::Size;
        ViewRecord record = ViewRecord::decode(views.mid(offset, ViewRecord::Size));
        const std::uint8_t before = record.sheet;
        exchange(record.sheet, a, b);
        if (record.sheet != before) {
            views.replace(offset, ViewRecord::Size, record.encode());
        }
    }
    m_files.write(path(Settings::ViewsFile), views);
}

bool SheetSwap::swap(int a, int b, SheetSwapState& state)
{
    const auto named = [](int sheet) { return sheet >= 0 && sheet < SheetNames::Count; };
    // Identical or out-of-range sheets are refused silently, before anything is written.
    if (a == b || !named(a) || !named(b)) {
        return false;
    }
    // Leftovers mean an earlier swap has not been cleared. Starting a new one would overwrite its
    // journal, so the swap is refused before touching disk.
    for (const QString& name : {DataFolderNames::TempFolder, DataFolderNames::TempFrom, DataFolderNames::TempTo}) {
        if (QFileInfo::exists(path(name))) {
            m_messages.warning(busyText());
            return false;
        }
    }
    const QString folderA = sheetFolder(a);
    const QString folderB = sheetFolder(b);
    const QString temp = path(DataFolderNames::TempFolder);

    // The state the swap starts from is on disk and copied, so that it can be put back.
    Settings settings(m_files, m_dataFolder);
    // The in-memory state is saved before copying, so a rollback restores what the user saw at the
    // moment of the swap, not older files.
    state.names.save(m_files, m_dataFolder);
    settings.saveView(state.options.currentView, state.view, state.cellNumbers);
    settings.saveOptions(state.options);
    copySettings();
    notify(Step::SettingsCopied);

    // Written after the copies: readJournal needs both files, so a crash before TempTo exists is
    // never rolled back from incomplete copies.
    m_files.write(path(DataFolderNames::TempFrom), encodeAnsi(folderA));
    m_files.write(path(DataFolderNames::TempTo), encodeAnsi(folderB));
    notify(Step::Opened);

    // Both folders are made to exist so that every rename has a source. Both tags are written
    // before any rename, so putFoldersBack can tell each folder by its content.
    m_folders.makeFolder(folderA + QLatin1Char('/'));
    m_folders.makeFolder(folderB + QLatin1Char('/'));
    m_files.write(folderA + QLatin1Char('/') + TagFile, FromTag);
    m_files.write(folderB + QLatin1Char('/') + TagFile, ToTag);
    notify(Step::FoldersTagged);

    // With a=2 and b=5: Group5 goes to TempFolder, Group2 to Group5, then TempFolder to Group2.
    // TempFolder was checked to be absent above.
    const std::array<std::pair<QString, QString>, 3> renames {{{folderB, temp}, {folderA, folderB}, {temp, folderA}}};
    const std::array<Step, 3> renamed {Step::FirstRename, Step::SecondRename, Step::ThirdRename};
    for (std::size_t i = 0; i < renames.size(); ++i) {
        const auto& [from, to] = renames[i];
        if (!renameFolder(from, to)) {
            // If the folders cannot be put back, the data folder is left inconsistent and the
            // program ends instead of continuing.
            if (!undo(folderA, folderB)) {
                endProgram(m_fatal, DataFiles::openFailureText());
            }
            removeLeftovers();
            m_messages.warning(failureText(from, to));
            return false;
        }
        notify(renamed[i]);
    }

    // Names, views and options are written to a copy; state is updated only after the commit.
    SheetNames names = state.names;
    const QString nameA = names.name(a);
    names.setName(a, names.name(b));
    names.setName(b, nameA);
    names.save(m_files, m_dataFolder);
    notify(Step::NamesWritten);

    writeSwappedViews(a, b);
    notify(Step::ViewsWritten);

    OptionsRecord options = state.options;
    exchange(options.currentSheet, a, b);
    settings.saveOptions(options);
    notify(Step::OptionsWritten);

    // Once Tempfrom is gone, readJournal reports no open swap, so a crash from here on keeps the
    // swap.
    m_files.remove(path(DataFolderNames::TempFrom));
    notify(Step::Committed);
    removeLeftovers();
    notify(Step::Closed);

    state.names = names;
    state.options = options;
    // Views.dat already holds the exchanged sheet; this brings the in-memory current view in line.
    exchange(state.view.sheet, a, b);
    return true;
}

bool SheetSwap::rollBack()
{
    QString folderA;
    QString folderB;
    const bool open = readJournal(folderA, folderB);
    // A journal that cannot be undone ends the program rather than running on mixed folders.
    if (open && !undo(folderA, folderB)) {
        endProgram(m_fatal, DataFiles::openFailureText());
    }
    // A journal that names no sheet folder leaves a TempFolder where it is: nothing says where it belongs.
    if (!QFileInfo::exists(path(DataFolderNames::TempFolder))) {
        removeLeftovers();
    }
    // True means the settings copies may have replaced the files, so the caller reads them again.
    return open;
}

bool SheetSwap::readJournal(QString& folderA, QString& folderB)
{
    const QString from = path(DataFolderNames::TempFrom);
    const QString to = path(DataFolderNames::TempTo);
    if (!QFileInfo::exists(from) || !QFileInfo::exists(to)) {
        return false;
    }
    folderA = sheetFolderFromRecord(m_dataFolder, m_files.read(from));
    folderB = sheetFolderFromRecord(m_dataFolder, m_files.read(to));
    // The same folder named twice is treated as no journal.
    return !folderA.isEmpty() && !folderB.isEmpty() && folderA != folderB;
}

bool SheetSwap::undo(const QString& folderA, const QString& folderB)
{
    if (!putFoldersBack(folderA, folderB)) {
        return false;
    }
    for (const auto& [original, copy] : {std::pair {SheetNames::FileName, GroupsCopy},
                                         std::pair {Settings::ViewsFile, ViewsCopy},
                                         std::pair {Settings::OptionsFile, OptionsCopy}}) {
        if (QFileInfo::exists(path(copy))) {
            m_files.write(path(original), m_files.read(path(copy)));
        }
    }
    return true;
}

bool SheetSwap::putFoldersBack(const QString& folderA, const QString& folderB)
{
    const QString temp = path(DataFolderNames::TempFolder);
    const auto locate = [&](const QByteArray& tag) -> QString {
        for (const QString& folder : {folderA, folderB, temp}) {
            if (QFileInfo(folder).isDir() && m_files.read(folder + QLatin1Char('/') + TagFile) == tag) {
                return folder;
            }
        }
        return {};
    };
    // locate checks folderA, folderB and TempFolder in turn for the folder holding the given tag.
    QString x = locate(FromTag);
    QString y = locate(ToTag);
    if (x.isEmpty() || y.isEmpty()) {
        // No renaming began after both tags were written. A swap interrupted without tags is put back by
        // where its folders are.
        if (!QFileInfo(temp).isDir()) {
            return true;
        }
        // TempFolder exists, so the first rename happened. If folderA is missing, the second also
        // happened: B's contents go back to A, then TempFolder to B.
        if (!QFileInfo(folderA).isDir()) {
            m_folders.makeFolder(folderB + QLatin1Char('/'));
            if (!renameFolder(folderB, folderA)) {
                return false;
            }
        }
        return renameFolder(temp, folderB);
    }
    // Each move takes one folder home, or the one in the way aside, so a crash meanwhile leaves a state this
    // loop also puts back.
    for (int moves = 0; moves < 4 && (x != folderA || y != folderB); ++moves) {
        if (x != folderA && !QFileInfo::exists(folderA)) {
            if (!renameFolder(x, folderA)) {
                return false;
            }
            x = folderA;
        } else if (y != folderB && !QFileInfo::exists(folderB)) {
            if (!renameFolder(y, folderB)) {
                return false;
            }
            y = folderB;
        } else if (!QFileInfo::exists(temp)) {
            if (!renameFolder(y, temp)) {
                return false;
            }
            y = temp;
        } else {
            return false;
        }
    }
    return x == folderA && y == folderB;
}

void SheetSwap::removeLeftovers()
{
    // Tempfrom goes first: without it the swap is over, whatever else is still there.
    m_files.remove(path(DataFolderNames::TempFrom));
    m_files.remove(path(DataFolderNames::TempTo));
    // Every sheet's tag is removed, not only the two swapped ones, since the journal may not have
    // been readable.
    for (int sheet = 0; sheet < SheetNames::Count; ++sheet) {
        m_files.remove(sheetFolder(sheet) + QLatin1Char('/') + TagFile);
    }
    for (const QString& copy : {GroupsCopy, ViewsCopy, OptionsCopy}) {
        m_files.remove(path(copy));
    }
}

} // namespace corvane
