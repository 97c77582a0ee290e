/*
 * Checks what ClipStore announces through its cellsChanged signal and what its write methods leave
 * on disk. The fixture subclass makes sheet 3's folder and records every announcement in order,
 * and content() builds a plain-text clip as the data and preview bytes the store writes. The table
 * test runs its cases one after another on one store, so later cases rely on cells that earlier
 * ones wrote.
 */
#include "ClipStoreFixture.h"

#include <QFile>

#include <functional>
#include <sys/stat.h>

namespace corvane {

// Lets gtest print a ChangedCell as {place, cell} in failure messages.
void PrintTo(const ChangedCell& changed, std::ostream* out)
{
    *out << "{" << changed.place << ", " << changed.cell << "}";
}

namespace test {
namespace {

constexpr int Sheet = 3;
// The cell value announced when a place changes as a whole, as when it is renumbered.
constexpr int All = ChangedCell::AllCells;

// Every announcement of the store, in order.
class ClipStoreWriteTest : public ClipStoreFixture
{
protected:
    ClipStoreWriteTest()
    {
        QDir().mkpath(paths.folder(Sheet));
        // Each emission is appended, so a test can compare the exact sequence.
        QObject::connect(&store, &ClipStore::cellsChanged, [this](const ChangedCells& cells) {
            announced.append(cells);
        });
    }

    static ClipContent content(const QString& text)
    {
        // The data file and the preview are both built from the same text.
        return {ClipDataFile::encodePlainText(text), PreviewFile::encode(text.toUtf8(), text, 0)};
    }

    QList<ChangedCells> announced;
};

TEST_F(ClipStoreWriteTest, EveryOperationAnnouncesOnceTheCellsItChanged)
{
    struct Case
    {
        const char* name;
        std::function<void()> operation;
        QList<ChangedCells> announced;
    };
    const Case cases[] = {
        {"a written clip", [this] { store.writeClip(Sheet, 5, content(QStringLiteral("five"))); }, {{{Sheet, 5}}}},
        {"a written picture",
         [this] { store.writeFlatPicture(Sheet, 6, content(QStringLiteral("six"))); },
         {{{Sheet, 6}}}},
        {"a new caption", [this] { store.setCaption(Sheet, 5, QStringLiteral("renamed"), 0); }, {{{Sheet, 5}}}},
        {"a cell shown again",
         [this] { store.reloadCell(ClipPlace::ClipboardArea, 2); },
         {{{ClipPlace::ClipboardArea, 2}}}},
        {"room for a capture", [this] { store.shiftClipboardArea(); }, {{{ClipPlace::ClipboardArea, All}}}},
        {"a sort",
         [this] {
             // Sorts the clips written by the first two cases, and both cells are announced in one
             // list.
             store.sortClips({{Sheet, 5}, {Sheet, 6}});
         },
         {{{Sheet, 5}, {Sheet, 6}}}},
        {"a library clip to the trash",
         [this] {
             // Moving cell 6 to the trash announces the cell itself and trash slots 0 and 1
             // together.
             store.deleteClips({{Sheet, 6}});
         },
         {{{Sheet, 6}, {ClipPlace::TrashSheet, 0}, {ClipPlace::TrashSheet, 1}}}},
        {"an emptied ring", [this] { store.clearRing(ClipPlace::TrashSheet); }, {{{ClipPlace::TrashSheet, All}}}},
        {"a batch of writes, one cell twice",
         [this] {
             // While a ChangeBatch lives, announcements are held back and merged; cell 7, changed
             // twice, is announced once when the batch goes out of scope.
             const ClipStore::ChangeBatch batch(store);
             store.writeClip(Sheet, 7, content(QStringLiteral("seven")));
             store.writeClip(Sheet, 8, content(QStringLiteral("eight")));
             store.setCaption(Sheet, 7, QStringLiteral("again"), 0);
             EXPECT_TRUE(announced.isEmpty()) << "nothing is announced before the batch ends";
         },
         {{{Sheet, 7}, {Sheet, 8}}}},
        {"a cell of a place that is renumbered as a whole",
         [this] {
             const ClipStore::ChangeBatch batch(store);
             store.reloadCell(ClipPlace::ClipboardArea, 0);
             // A whole-place change inside the batch absorbs the single clipboard cells announced
             // before and after it.
             store.shiftClipboardArea();
             store.reloadCell(ClipPlace::ClipboardArea, 1);
         },
         {{{ClipPlace::ClipboardArea, All}}}},
    };
    store.loadSheet(Sheet);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        announced.clear();
        c.operation();
        EXPECT_EQ(announced, c.announced);
    }
}

TEST_F(ClipStoreWriteTest, AnAnnouncedCellAlreadyShowsWhatWasWritten)
{
    store.loadSheet(Sheet);
    QString shown;
    // The handler reads the model when the signal arrives, so the model must already show the
    // write.
    QObject::connect(&store, &ClipStore::cellsChanged, [this, &shown] { shown = store.model().library[4].caption; });
    store.writeClip(Sheet, 4, content(QStringLiteral("fresh")));
    EXPECT_EQ(shown, QStringLiteral("fresh"));
}

TEST_F(ClipStoreWriteTest, AWrittenClipIsItsTwoFilesAsGivenAndKeepsItsLayer)
{
    writeClip(Sheet, 1, QStringLiteral("old"), std::nullopt, true);
    writeClip(Sheet, 2, QStringLiteral("old picture"), std::nullopt, true);
    const ClipContent text = content(QStringLiteral("new text"));
    const ClipContent picture {QByteArray("\xFF\xD8\xFF picture", 11), QByteArray("\xFF\xD8\xFF thumb", 9)};

    store.writeClip(Sheet, 1, text);
    store.writeFlatPicture(Sheet, 2, picture);

    EXPECT_EQ(readFile(paths.files(Sheet, 1).data), text.data);
    EXPECT_EQ(readFile(paths.files(Sheet, 1).preview), text.preview);
    // writeClip over an existing clip keeps its layer file.
    EXPECT_EQ(layerOf(Sheet, 1), QByteArray("layers of old"));
    EXPECT_EQ(readFile(paths.files(Sheet, 2).data), picture.data);
    EXPECT_EQ(readFile(paths.files(Sheet, 2).preview), picture.preview);
    // A flat picture drops the old layer.
    EXPECT_EQ(layerOf(Sheet, 2), QByteArray("<none>"));
}

TEST_F(ClipStoreWriteTest, TheFirstClipOfASheetMakesItsPrivateFolder)
{
    constexpr int NewSheet = 11;
    ASSERT_FALSE(QFileInfo::exists(paths.folder(NewSheet)));
    store.writeClip(NewSheet, 0, content(QStringLiteral("first")));
    EXPECT_EQ(textOf(NewSheet, 0), QStringLiteral("first"));
    struct stat info
    { };
    ASSERT_EQ(::stat(QFile::encodeName(paths.folder(NewSheet)).constData(), &info), 0);
    // The new folder is made with owner-only permissions, 0700.
    EXPECT_EQ(info.st_mode & 07777, 0700U);
}

TEST_F(ClipStoreWriteTest, AHeldClipWrittenThroughTheStoreIsStillHeld)
{
    writeClip(ClipPlace::ClipboardArea, 0, QStringLiteral("held"));
    store.loadSheet(Sheet);
    // The shownCaption of the returned hold is shown in place of the clip's own caption.
    const auto held = store.hold(ClipPlace::ClipboardArea, 0);
    held->shownCaption = QStringLiteral(" --Edit in progress--");

    store.writeClip(ClipPlace::ClipboardArea, 0, content(QStringLiteral("edited")));
    // Writing or renaming through the store does not mark the held clip as gone.
    EXPECT_FALSE(held->gone);
    EXPECT_EQ(store.model().clipboard[0].caption, QStringLiteral(" --Edit in progress--"));
    store.setCaption(ClipPlace::ClipboardArea, 0, QStringLiteral("named"), 0);
    EXPECT_FALSE(held->gone);

    // Renumbering still takes the hold along.
    options.historyLatestFirst = -1;
    store.shiftClipboardArea();
    // With latest-first on, the shift moves clip 0 to number 1, and the hold's file paths follow
    // it.
    EXPECT_EQ(held->files.data, paths.files(ClipPlace::ClipboardArea, 1).data);
}

} // namespace
} // namespace test
} // namespace corvane
