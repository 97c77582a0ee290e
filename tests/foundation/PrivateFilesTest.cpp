/*
 * Checks, under a umask of 022, that files the data layer writes, patches or renames end up with
 * mode 0600 and that folders it makes end up 0700, even when the file or folder already existed
 * with wider bits. The fixture sets the umask and owns a temporary root. Each test drives one or
 * more writers (DataFiles, writeFileAtomically, DataFolderSetup, SheetSwap, ClipStore) and reads
 * the resulting bits back through modeOf.
 */
#include "TestSupport.h"
#include "foundation/AtomicFile.h"
#include "foundation/ClipStore.h"
#include "foundation/DataFiles.h"
#include "foundation/DataFolder.h"
#include "foundation/OptionsRecord.h"
#include "foundation/PreviewFile.h"
#include "foundation/SheetNames.h"
#include "foundation/SheetSwap.h"
#include "foundation/ViewRecord.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>

using namespace corvane;
using namespace corvane::test;

namespace {

// The permission bits in octal, as ls would show them; "none" when the path does not exist.
std::string modeOf(const QString& path)
{
    struct stat info
    { };
    // lstat does not follow a symbolic link, so a link is reported with its own bits rather than
    // its target's. Any failure of the call, not only a missing path, gives "none".
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0) {
        return "none";
    }
    // Masking with 07777 keeps the permission, setuid, setgid and sticky bits and drops the file
    // type. Printing in base 8 without a leading zero turns 0600 into "600".
    return QString::number(info.st_mode & 07777, 8).toStdString();
}

// The usual desktop umask, under which a plain create makes files 0644 and folders 0755.
class PrivateFiles022 : public ::testing::Test
{
protected:
    // The previous umask is saved here and put back by the destructor, so later tests in the same
    // process see it unchanged. The members are constructed before this body runs, so only what a
    // test body creates is made under 022.
    PrivateFiles022() { m_saved = ::umask(022); }
    ~PrivateFiles022() override { ::umask(m_saved); }

    TempFolder root;
    ThrowingFatal fatal;
    RecordingMessages messages;
    // DataFiles reports through fatal and messages, which are declared above it and so are
    // constructed first.
    DataFiles files {fatal, messages};

private:
    mode_t m_saved = 0;
};

} // namespace

TEST_F(PrivateFiles022, WrittenAndReplacedFilesAre0600)
{
    const QString durable = root.file(QStringLiteral("ClipHollin.def"));
    files.write(durable, "options");
    EXPECT_EQ(modeOf(durable), "600");

    const QString fast = root.file(QStringLiteral("Clip0.img"));
    files.write(fast, "clip", WriteSync::Fast);
    EXPECT_EQ(modeOf(fast), "600");

    // A file left readable by an older version becomes private when it is replaced, by either writer.
    for (const WriteSync sync : {WriteSync::Durable, WriteSync::Fast}) {
        ::chmod(QFile::encodeName(durable).constData(), 0644);
        // The 0644 set just before each write would survive a writer that kept the old file's
        // bits. Both the Durable and the Fast path must end with 0600 and still hold the new
        // content.
        files.write(durable, "again", sync);
        EXPECT_EQ(modeOf(durable), "600");
        EXPECT_EQ(readFile(durable), QByteArray("again"));
    }

    const QString direct = root.file(QStringLiteral("Keys.dat"));
    ASSERT_TRUE(writeFileAtomically(direct, "key"));
    EXPECT_EQ(modeOf(direct), "600");

    // No temporary file is left beside the targets.
    EXPECT_EQ(QDir(root.path()).entryList(QDir::Files | QDir::Hidden).size(), 3);
}

TEST_F(PrivateFiles022, PatchedAndMovedFilesAre0600)
{
    const QString views = root.file(QStringLiteral("Views.dat"));
    files.patch(views, 4, "view");
    EXPECT_EQ(modeOf(views), "600");
    // Patching at offset 4 of a file that does not exist yet creates it and fills the gap with
    // zero bytes: four zeros, then "view", eight bytes in all.
    EXPECT_EQ(readFile(views), QByteArray("\0\0\0\0view", 8));

    const QString old = root.file(QStringLiteral("Group.3"));
    writeFile(old, "made readable by an older version");
    ::chmod(QFile::encodeName(old).constData(), 0644);
    const QString moved = root.file(QStringLiteral("Group.4"));
    // The source is 0644 before the move and the renamed file is expected at 0600, so rename must
    // tighten the bits rather than carry them over.
    ASSERT_TRUE(files.rename(old, moved));
    EXPECT_EQ(modeOf(moved), "600");
}

TEST_F(PrivateFiles022, DataFolderSetupMakesPrivateFolders)
{
    DataFolderSetup setup(files, fatal, messages, QStringLiteral("Corvane"));
    FolderEnvironment environment;
    environment.dataHome = root.file(QStringLiteral("xdg/share"));
    // With the HardDisk edition the folder is placed under environment.dataHome. Every missing
    // folder on the way is created, including the two intermediate ones checked below.
    const QString folder = setup.chooseDefault(Edition::HardDisk, environment);
    ASSERT_EQ(folder, root.file(QStringLiteral("xdg/share/Hollin Software/Corvane_Data/")));
    for (const QString& made : {QStringLiteral("xdg"),
                                QStringLiteral("xdg/share"),
                                QStringLiteral("xdg/share/Hollin Software"),
                                QStringLiteral("xdg/share/Hollin Software/Corvane_Data")}) {
        EXPECT_EQ(modeOf(root.file(made)), "700") << made.toStdString();
    }

    // A data folder made before the folders were kept private is made private at the next start.
    const QString old = root.file(QStringLiteral("app/Corvane_Data/"));
    QDir().mkpath(old);
    ::chmod(QFile::encodeName(old).constData(), 0755);
    // makeFolder on a folder that already exists must still tighten its bits from 0755 to 0700.
    setup.makeFolder(old);
    EXPECT_EQ(modeOf(old), "700");

    // The folders of a sheet swap too, and its journal while the swap is open.
    files.setDataFolder(folder);
    SheetNames names;
    OptionsRecord options = OptionsRecord::defaults();
    ViewRecord view;
    SheetSwapState state {names, options, view, false};
    SheetSwap swap(setup, files, fatal, messages, folder);
    struct Stop
    { };
    // The observer throws a local Stop type at ThirdRename, so the swap unwinds part-way. The test
    // can then inspect the sheet folders and the Tempfrom and TempTo journal files while they
    // still exist.
    swap.setStepObserver([](SheetSwap::Step step) {
        if (step == SheetSwap::Step::ThirdRename) {
            throw Stop {};
        }
    });
    EXPECT_THROW(swap.swap(2, 5, state), Stop);
    EXPECT_EQ(modeOf(folder + QStringLiteral("Group2")), "700");
    EXPECT_EQ(modeOf(folder + QStringLiteral("Group5")), "700");
    EXPECT_EQ(modeOf(folder + QStringLiteral("Tempfrom")), "600");
    EXPECT_EQ(modeOf(folder + QStringLiteral("TempTo")), "600");
}

TEST_F(PrivateFiles022, ClipStoreFoldersAndCopiesArePrivate)
{
    const QString data = root.file(QStringLiteral("data/"));
    OptionsRecord options = OptionsRecord::defaults();
    ClipStore store(files, data, root.file(QStringLiteral("default/")), options);
    files.setDataFolder(data);
    QDir().mkpath(data);

    // shiftClipboardArea is expected to create the Clips folder under the data folder, at 0700,
    // before any clip file is written into it.
    const int number = store.shiftClipboardArea();
    const ClipFiles clip = store.paths().files(ClipPlace::ClipboardArea, number);
    EXPECT_EQ(modeOf(data + QStringLiteral("Clips")), "700");
    files.write(clip.data, "text", WriteSync::Fast);
    files.write(clip.preview, PreviewFile::encodeNew("text", QStringLiteral("text")), WriteSync::Fast);

    // Recording history, deleting to the trash, copying into sheet 7 cell 3 and copying to the
    // buffer each create a sheet folder and copy files. The folders are Group99, Group98, Group7,
    // and Group100 under the default folder; each folder is checked for 0700 and each copied file
    // for 0600.
    store.recordHistory(number);
    EXPECT_EQ(modeOf(data + QStringLiteral("Group99")), "700");
    const ClipFiles history = store.paths().files(ClipPlace::HistorySheet, 0);
    EXPECT_EQ(modeOf(history.data), "600");
    EXPECT_EQ(modeOf(history.preview), "600");

    store.deleteClips({{ClipPlace::ClipboardArea, number}});
    EXPECT_EQ(modeOf(data + QStringLiteral("Group98")), "700");
    EXPECT_EQ(modeOf(store.paths().files(ClipPlace::TrashSheet, 0).data), "600");

    store.loadSheet(7);
    store.copyClipsInto({{ClipPlace::HistorySheet, 0}}, 3);
    EXPECT_EQ(modeOf(data + QStringLiteral("Group7")), "700");
    EXPECT_EQ(modeOf(store.paths().files(7, 3).data), "600");

    // The buffer copy goes into the default folder given to the ClipStore constructor, not into
    // the data folder. The returned selection must hold the one clip.
    const Selection buffered = store.copyToBuffer({{7, 3}}, ClipPlace::CopyBuffer, false);
    ASSERT_EQ(buffered.size(), 1);
    EXPECT_EQ(modeOf(root.file(QStringLiteral("default/Group100"))), "700");
    EXPECT_EQ(modeOf(store.paths().files(ClipPlace::CopyBuffer, 0).preview), "600");
}
