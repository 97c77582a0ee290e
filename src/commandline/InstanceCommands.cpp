/*
 * Answers command-line requests that reach the running instance. run checks the data-folder gate
 * and then sends each verb to list, read, copy, add or paste; each returns an InstanceReply with
 * an exit kind, output bytes or an error text. Commands that name a cell go through locate, which
 * parses the address, resolves any sheet and refuses an empty cell, writing the usage or failure
 * reply for the caller to return. Encrypted plain-text clips pass through an EncryptedClipRelease
 * built by releaseOf, so the user decides before any text is given or the clipboard changes.
 * runsAlone tells the caller which requests must not overlap.
 */
#include "commandline/InstanceCommands.h"

#include "capture/CapturePause.h"
#include "capture/ClipCapture.h"
#include "capture/ClipPaste.h"
#include "capture/ClipRestore.h"
#include "capture/ClipboardWatcher.h"
#include "capture/PasteEngine.h"
#include "commandline/ClipRequestPrompts.h"
#include "foundation/AnsiText.h"
#include "foundation/AppContext.h"
#include "foundation/ClipDataFile.h"
#include "foundation/ClipKind.h"
#include "foundation/ClipStore.h"
#include "foundation/Clock.h"
#include "foundation/DataFiles.h"
#include "foundation/DataFolderGate.h"
#include "foundation/PreviewFile.h"
#include "picture/Dib.h"
#include "platform/ClipboardMapping.h"
#include "safety/ClipDecryption.h"
#include "safety/EncryptionSession.h"
#include "texttools/DateCodes.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace corvane {

namespace {

// A successful reply whose output goes back to the client as given, empty by default; the third
// field stays empty.
InstanceReply done(const QByteArray& output = {})
{
    return {CliExit::Done, output, {}};
}

// A reply for a command that was understood but could not be carried out, such as an empty cell or
// a refused clip.
InstanceReply failed(const QString& error)
{
    return InstanceReply::failed(CliExit::Failed, error);
}

// A reply for a command written wrongly, such as an unknown sheet or out-of-range cell; it gets
// the Usage exit kind, not Failed.
InstanceReply usage(const QString& error)
{
    return InstanceReply::failed(CliExit::Usage, error);
}

// The commands that read or write clips; list and show answer whatever holds the folder.
bool usesDataFolder(CliVerb verb)
{
    return verb == CliVerb::Read || verb == CliVerb::Copy || verb == CliVerb::Add || verb == CliVerb::Paste;
}

// The clipboard area and the sheets have different cell counts, so any place other than the
// clipboard area gets the library count.
int cellCount(int place)
{
    return place == ClipPlace::ClipboardArea ? SheetModel::ClipboardCells : SheetModel::LibraryCells;
}

// For a Picture layout, the whole file's bytes are handed to QImage::fromData. Otherwise the first
// Dib record found is converted. A null image means neither was found, which callers use to tell
// "no picture" apart.
QImage pictureOf(const QByteArray& bytes, const ClipData& data)
{
    if (data.layout == ClipDataLayout::Picture) {
        return QImage::fromData(bytes);
    }
    for (const ClipFormatData& record : data.formats) {
        if (record.format.id == ClipFormatId::Dib) {
            return dibToImage(record.bytes);
        }
    }
    return {};
}

} // namespace

// The engines are held as the references the struct carries. m_access is built from the encryption
// session, the file service and the data folder path as they are at construction.
InstanceCommands::InstanceCommands(AppContext& context,
                                   InstanceCommandEngines engines,
                                   ClipboardLimits limits,
                                   InstanceCommandHooks hooks)
    : m_context(context)
    , m_engines(engines)
    , m_access(engines.encryption, context.services.files, context.dataFolder)
    , m_limits(limits)
    , m_hooks(std::move(hooks))
{ }

// List and Add never ask the user or touch the clipboard, so they may overlap. A Read overlaps
// unless it is a text read of an encrypted clip, which may open a prompt. Every other verb, Show,
// Copy and Paste included, runs alone. A Read naming a bad or empty cell counts as not alone, and
// it fails later in read.
bool InstanceCommands::runsAlone(const InstanceRequest& request) const
{
    switch (request.command.verb) {
    case CliVerb::List:
    case CliVerb::Add:
        return false;
    case CliVerb::Read:
        return !request.command.png && namesEncryptedClip(request.command.cell);
    default:
        return true;
    }
}

bool InstanceCommands::namesEncryptedClip(const QString& cellText) const
{
    // locate needs somewhere to write its error reply; here only whether a cell was found matters,
    // so the reply is thrown away.
    InstanceReply unused;
    const std::optional<Cell> cell = locate(cellText, unused);
    if (!cell) {
        return false;
    }
    // As the restore has it: only a text the program stored itself carries the marker of an encrypted clip.
    const ClipData data = ClipDataFile::read(m_context.services.files.read(cell->dataFile));
    // A damaged file or a non-plain-text layout counts as not encrypted, so no prompt is planned
    // for it.
    return data.ok() && data.layout == ClipDataLayout::PlainText
        && kindOfText(readClipText(data)) == ClipKind::Encrypted;
}

InstanceReply InstanceCommands::run(const InstanceRequest& request, const std::function<bool()>& clientWaiting)
{
    // Checked before dispatch so that a backup or move holding the folder is never read or written
    // under it. Show and List pass, since they do not need the folder.
    if (usesDataFolder(request.command.verb) && m_engines.gate.isHeld()) {
        return folderBusy();
    }
    switch (request.command.verb) {
    case CliVerb::Show:
        m_hooks.bringToFront();
        return done();
    case CliVerb::List:
        return list(request.command);
    case CliVerb::Read:
        return read(request);
    case CliVerb::Copy:
        return copy(request, clientWaiting);
    case CliVerb::Add:
        return add(request);
    case CliVerb::Paste:
        return paste(request.command);
    case CliVerb::StartProgram:
    case CliVerb::Help:
    case CliVerb::Version:
        // These verbs are handled before an instance is reached, so they fall through to the usage
        // reply below.
        break;
    }
    return usage(QStringLiteral("that is no command for the running instance"));
}

std::optional<int> InstanceCommands::sheetOf(const QString& text, InstanceReply& reply) const
{
    // On failure the usage reply is written into the caller's reply and nullopt is returned, so
    // callers just return that reply.
    const std::optional<int> sheet = resolveSheet(text, m_context.sheetNames);
    if (!sheet) {
        reply = usage(QStringLiteral("there is no sheet '%1': name one by its number (1-20) or its name").arg(text));
    }
    return sheet;
}

std::optional<InstanceCommands::Cell> InstanceCommands::locate(const QString& text, InstanceReply& reply) const
{
    // With no sheet in the address the cell is in the clipboard area. With a sheet, the resolved
    // sheet number becomes the place.
    const CellAddressParse parse = parseCellAddress(text);
    if (!parse.ok()) {
        reply = usage(parse.error);
        return std::nullopt;
    }
    int place = ClipPlace::ClipboardArea;
    if (!parse.address.sheet.isEmpty()) {
        const std::optional<int> sheet = sheetOf(parse.address.sheet, reply);
        if (!sheet) {
            return std::nullopt;
        }
        place = *sheet;
    }
    // label keeps the text as the user wrote it, so error messages echo their own spelling of the
    // cell.
    Cell cell {place, parse.address.index(), text, m_engines.store.paths().files(place, parse.address.index()).data};
    // An empty cell is a failure, not a usage error: the address was valid.
    if (!m_engines.store.holdsClip(place, cell.index)) {
        reply = failed(QStringLiteral("cell %1 is empty").arg(text));
        return std::nullopt;
    }
    return cell;
}

QString InstanceCommands::caption(int place, int index) const
{
    const QString preview = m_engines.store.paths().files(place, index).preview;
    // Only the tail of the preview file is read, as the trailer holds the caption. A missing or
    // unreadable trailer gives PreviewFile::NoClip.
    const auto trailer = PreviewFile::readTrailer(m_context.services.files.readTail(preview, PreviewFile::TrailerSize));
    return trailer ? trailer->caption : PreviewFile::NoClip;
}

QString InstanceCommands::label(int place, int index) const
{
    // Clipboard cells print one-based. Example: index 4 gives "5".
    if (place == ClipPlace::ClipboardArea) {
        return QString::number(index + 1);
    }
    // Sheet cells print "sheet:cell", both one-based. Example: place 2, index 4 gives "3:5".
    return QStringLiteral("%1:%2").arg(place + 1).arg(index + 1);
}

EncryptedClipRelease InstanceCommands::releaseOf(const Cell& cell, const RequestingProgram& program)
{
    // The clipboard area has no sheet name, so the prompt gets an empty one.
    const QString sheetName
        = cell.place == ClipPlace::ClipboardArea ? QString() : m_context.sheetNames.name(cell.place);
    return {m_engines.encryption,
            m_access,
            m_engines.clipPrompts,
            {program, label(cell.place, cell.index), sheetName, caption(cell.place, cell.index)}};
}

InstanceReply
InstanceCommands::withheld(EncryptedClipRelease::Decision decision, const Cell& cell, const QString& outcome)
{
    // Refused means the user said no. Any other non-Given decision is reported as the password not
    // being given. outcome is appended as is, such as "; nothing was copied".
    if (decision == EncryptedClipRelease::Decision::Refused) {
        return failed(QStringLiteral("the user refused to give the encrypted clip in cell %1 to this program%2")
                          .arg(cell.label, outcome));
    }
    return failed(
        QStringLiteral("the clip in cell %1 is encrypted and its password was not given%2").arg(cell.label, outcome));
}

InstanceReply InstanceCommands::list(const CliCommand& command)
{
    // reply is used only if the named sheet does not resolve.
    InstanceReply reply;
    int place = ClipPlace::ClipboardArea;
    if (!command.sheet.isEmpty()) {
        const std::optional<int> sheet = sheetOf(command.sheet, reply);
        if (!sheet) {
            return reply;
        }
        place = *sheet;
    }
    QJsonArray cells;
    QString lines;
    // Empty cells are skipped, so an empty place yields an empty text output or an empty JSON
    // array.
    for (int index = 0; index < cellCount(place); ++index) {
        if (!m_engines.store.holdsClip(place, index)) {
            continue;
        }
        const QString text = caption(place, index);
        if (command.json) {
            cells.append(
                QJsonObject {{QStringLiteral("cell"), label(place, index)}, {QStringLiteral("caption"), text}});
        } else {
            // One clip a line: a caption never holds a tab or a line break.
            QString flat = text;
            // Example: a caption "a\tb\nc" in cell 3 becomes the line "3\ta b c\n", keeping the
            // tab as the only column separator.
            flat.replace(QLatin1Char('\t'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
            flat.replace(QLatin1Char('\n'), QLatin1Char(' '));
            lines += label(place, index) + QLatin1Char('\t') + flat + QLatin1Char('\n');
        }
    }
    if (command.json) {
        return done(QJsonDocument(cells).toJson(QJsonDocument::Indented));
    }
    return done(lines.toUtf8());
}

InstanceReply InstanceCommands::read(const InstanceRequest& request)
{
    const CliCommand& command = request.command;
    InstanceReply reply;
    const std::optional<Cell> cell = locate(command.cell, reply);
    if (!cell) {
        return reply;
    }
    const QByteArray bytes = m_context.services.files.read(cell->dataFile);
    const ClipData data = ClipDataFile::read(bytes);
    // The damaged-file check comes first, so a damaged file fails even when a PNG was asked for.
    if (!data.ok()) {
        return failed(QStringLiteral("the clip in cell %1 cannot be read: its file is damaged").arg(cell->label));
    }
    // A PNG request skips the text rules (encryption, logon sets, date codes) and goes straight to
    // the picture.
    if (command.png) {
        return readPicture(*cell, bytes);
    }
    // A Picture layout is never read as text, so it lands in the empty-text branch below.
    const QString stored = data.layout == ClipDataLayout::Picture ? QString() : readClipText(data);
    if (stored.isEmpty()) {
        // Decoding the picture only to choose the message tells the user to ask for PNG when that
        // would work.
        const bool picture = !pictureOf(bytes, data).isNull();
        return failed(picture ? QStringLiteral("cell %1 holds a picture: read it with --format png").arg(cell->label)
                              : QStringLiteral("cell %1 holds no text").arg(cell->label));
    }
    // Another program's copy is pasted by a click as it is, whatever its text begins with: so it is read.
    if (data.layout != ClipDataLayout::PlainText) {
        return done(stored.toUtf8());
    }
    // An encrypted clip is given only as the user decides, asked in the window.
    EncryptedClipRelease release = releaseOf(*cell, request.program);
    if (kindOfText(stored) == ClipKind::Encrypted) {
        const EncryptedClipRelease::Decision decision = release.decide();
        if (decision != EncryptedClipRelease::Decision::Given) {
            return withheld(decision, *cell, {});
        }
    }
    const ClipTextForUse opened
        = ClipDecryption::openForUse(stored.toUtf8(), m_engines.encryption, release, m_context.services.messages);
    // A decryption failure has its own message. Any other unusable result is reported as a
    // password not given.
    if (opened.status == ClipTextForUse::Status::CannotDecrypt) {
        return failed(QStringLiteral("the clip in cell %1 cannot be decrypted").arg(cell->label));
    }
    if (!opened.usable()) {
        return withheld(EncryptedClipRelease::Decision::NoPassword, *cell, {});
    }
    QString text = QString::fromUtf8(opened.text);
    const ClipKind kind = kindOfText(text);
    // The kind is taken again after decryption, since a logon set or date stamp may have been
    // inside the encrypted text.
    if (kind == ClipKind::LogonSet) {
        return failed(QStringLiteral("cell %1 holds a logon set: open it from the window").arg(cell->label));
    }
    if (kind == ClipKind::DateStamp) {
        // The date-stamp marker is cut off, and the remaining codes are expanded at the clock's
        // current time.
        text = expandDateCodes(text.mid(ClipMarker::DateStamp.size()), m_context.services.clock.now());
    }
    return done(text.toUtf8());
}

InstanceReply InstanceCommands::readPicture(const Cell& cell, const QByteArray& bytes)
{
    // The bytes are parsed again here because only the raw bytes are passed in.
    const QImage picture = pictureOf(bytes, ClipDataFile::read(bytes));
    if (picture.isNull()) {
        return failed(QStringLiteral("cell %1 holds no picture").arg(cell.label));
    }
    QByteArray png;
    // The PNG is written into the byte array through the buffer, so nothing touches the disk.
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!picture.save(&buffer, "PNG")) {
        return failed(QStringLiteral("the picture in cell %1 could not be made a PNG").arg(cell.label));
    }
    return done(png);
}

InstanceReply InstanceCommands::copy(const InstanceRequest& request, const std::function<bool()>& clientWaiting)
{
    const CliCommand& command = request.command;
    InstanceReply reply;
    const std::optional<Cell> cell = locate(command.cell, reply);
    if (!cell) {
        return reply;
    }
    // The user decides on an encrypted clip first, so that nothing goes on the clipboard for a client that
    // gave up while the user was asked.
    if (namesEncryptedClip(command.cell)) {
        const EncryptedClipRelease::Decision decision = releaseOf(*cell, request.program).decide();
        // The client is checked before the decision is used, so even a Given clip is not copied
        // for a client that left.
        if (!clientWaiting()) {
            return failed(QStringLiteral("the client left while the user was asked; nothing was copied"));
        }
        if (decision != EncryptedClipRelease::Decision::Given) {
            return withheld(decision, *cell, QStringLiteral("; nothing was copied"));
        }
        // The gate was checked in run before the prompt. The prompt may have lasted while a backup
        // or move took the folder, so it is checked again.
        if (m_engines.gate.isHeld()) {
            return folderBusy();
        }
    }
    // The pause is held for the rest of the function, across the restore to the clipboard.
    const CapturePause pause(m_engines.watcher);
    switch (m_engines.restore.restore(cell->dataFile).result) {
    case RestoreResult::Restored:
        return done();
    case RestoreResult::NotDeciphered:
        return failed(QStringLiteral("the clip in cell %1 was not deciphered; nothing was copied").arg(cell->label));
    case RestoreResult::Busy:
        return failed(QStringLiteral("another paste was still running; nothing was copied"));
    case RestoreResult::Locked:
        return failed(QStringLiteral("another program holds the clipboard; nothing was copied"));
    case RestoreResult::LogonSet:
        return failed(QStringLiteral("cell %1 holds a logon set: its window opened instead").arg(cell->label));
    // Unreadable, and any result not listed, falls through to the generic read failure below.
    case RestoreResult::Unreadable:
        break;
    }
    return failed(QStringLiteral("the clip in cell %1 could not be read; nothing was copied").arg(cell->label));
}

InstanceReply InstanceCommands::add(const InstanceRequest& request)
{
    // Each byte of the input gives at least one byte of either text record: what is over a limit already is
    // refused before it is decoded.
    if (request.input.size() > m_limits.formatBytes || request.input.size() > m_limits.clipBytes) {
        // This reply has the Usage exit kind, like an empty input.
        return tooLargeToAdd();
    }
    const QString text = decodeAnsi(request.input);
    // Both record sizes are measured before the empty test; for empty text they go unused.
    const qsizetype narrow = narrowTextRecord(text).size();
    const qsizetype wide = unicodeTextRecord(text).size();
    if (text.isEmpty()) {
        return usage(QStringLiteral("no text on stdin: 'add' makes a clip of the text it reads there"));
    }
    // Example: with formatBytes 1000, a 600-byte narrow record and a 1200-byte wide one are
    // refused, because the larger record is over the limit. The sum is checked against clipBytes
    // because a clip holds both records.
    if (std::max(narrow, wide) > m_limits.formatBytes || narrow + wide > m_limits.clipBytes) {
        return tooLargeToAdd();
    }
    const CliCommand& command = request.command;
    InstanceReply reply;
    if (command.sheet.isEmpty() || namesClipboardArea(command.sheet)) {
        // The value returned is treated as an index, since label adds one when printing it.
        const int number = m_engines.capture.addText(text);
        m_hooks.refreshGrid();
        return done((label(ClipPlace::ClipboardArea, number) + QLatin1Char('\n')).toUtf8());
    }
    const std::optional<int> sheet = sheetOf(command.sheet, reply);
    if (!sheet) {
        return reply;
    }
    int index = -1;
    if (!command.cell.isEmpty()) {
        // The cell number is one-based and checked against the sheet's cell range; index becomes
        // zero-based.
        const std::optional<int> number = parseSheetCellNumber(command.cell);
        if (!number) {
            return usage(QStringLiteral("cell '%1' is out of range: a sheet has cells 1 to %2")
                             .arg(command.cell)
                             .arg(SheetModel::LibraryCells));
        }
        index = *number - 1;
        // A named cell that is already full is refused rather than overwritten.
        if (m_engines.store.holdsClip(*sheet, index)) {
            return failed(QStringLiteral("cell %1 already holds a clip; nothing was added").arg(label(*sheet, index)));
        }
    } else {
        // The loop stops at the first free cell. Example: cells 0 and 1 full and 2 free gives
        // index 2, printed as "sheet:3".
        for (int i = 0; i < SheetModel::LibraryCells && index < 0; ++i) {
            index = m_engines.store.holdsClip(*sheet, i) ? -1 : i;
        }
        if (index < 0) {
            return failed(QStringLiteral("sheet '%1' has no free cell").arg(command.sheet));
        }
    }
    // The clip is written and then the window's grid is refreshed, and the new cell's label is
    // printed for the client.
    m_engines.capture.writeText(*sheet, index, text);
    m_hooks.refreshGrid();
    return done((label(*sheet, index) + QLatin1Char('\n')).toUtf8());
}

InstanceReply InstanceCommands::tooLargeToAdd() const
{
    return usage(QStringLiteral("the text on stdin makes a clip larger than the limits of %1 bytes a format "
                                "and %2 bytes a clip")
                     .arg(m_limits.formatBytes)
                     .arg(m_limits.clipBytes));
}

InstanceReply InstanceCommands::folderBusy() const
{
    // The Busy exit kind lets the client tell a held folder from a failed command; the gate's own
    // message is kept.
    return InstanceReply::failed(CliExit::Busy, m_engines.gate.busyMessage() + QStringLiteral(" Nothing was done."));
}

InstanceReply InstanceCommands::paste(const CliCommand& command)
{
    InstanceReply reply;
    const std::optional<Cell> cell = locate(command.cell, reply);
    if (!cell) {
        return reply;
    }
    PasteRequest request;
    // directPaste is set only when the pasteMode option is 0.
    request.directPaste = m_context.options.pasteMode == 0;
    const PasteOutcome outcome = m_engines.clipPaste.paste(cell->dataFile, request);
    // Loaded counts as success as well as Pasted. The minimize rule is applied only after a
    // success.
    if (outcome == PasteOutcome::Pasted || outcome == PasteOutcome::Loaded) {
        m_engines.paste.applyMinimizeRule();
        return done();
    }
    if (outcome == PasteOutcome::FolderBusy) {
        return folderBusy();
    }
    const QString why = pasteOutcomeText(outcome);
    // When pasteOutcomeText has nothing to say for an outcome, a generic message naming the cell
    // is used.
    return failed(why.isEmpty() ? QStringLiteral("cell %1 was not pasted").arg(cell->label) : why);
}

} // namespace corvane
