/*
 * Tests CellActions' drop, remove, cut and paste commands on library cells against a data folder
 * in a temporary directory. RecordingQuestions takes the user's place: it records each question
 * asked and returns preset answers, so a test can check both what was asked and the outcome of yes
 * or no. Each test writes clip files, loads the sheet into ClipStore so that the actions see them,
 * runs an action and reads the clip text back from disk.
 */
#include "gui/grid/CellActions.h"

#include "DataFolderFiles.h"
#include "TestSupport.h"
#include "foundation/ClipDataFile.h"
#include "foundation/ClipStore.h"
#include "foundation/DataFiles.h"
#include "foundation/OptionsRecord.h"
#include "foundation/PreviewFile.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::test;

namespace {

class RecordingQuestions : public CellQuestions
{
public:
    bool askOverwrite(int target) override
    {
        overwriteAsked.push_back(target);
        return overwriteAnswer;
    }
    bool confirmDelete(const QString& question) override
    {
        deleteQuestions.push_back(question);
        return deleteAnswer;
    }
    // Records how many consecutive free slots were needed; in these tests that is the number of
    // clips being placed.
    void tooFewSlots(int needed) override { tooFew.push_back(needed); }

    bool overwriteAnswer = true;
    bool deleteAnswer = true;
    std::vector<int> overwriteAsked;
    std::vector<QString> deleteQuestions;
    std::vector<int> tooFew;
};

// A data folder with clips on sheet 0 and in the clipboard area, and the cell commands over it.
class CellActionsFixture : public ::testing::Test
{
protected:
    CellActionsFixture()
    {
        QDir().mkpath(dataFolder + QStringLiteral("Clips"));
        QDir().mkpath(defaultFolder);
        files.setDataFolder(dataFolder);
    }

    void writeClip(int place, int number, const QString& text, ColorRef colour = CellPalette::SheetDefault)
    {
        test::writeClip(store.paths(), place, number, text, PreviewTrailer {text, colour});
    }

    QString textOf(int place, int number) const
    {
        const QString path = store.paths().files(place, number).data;
        return QFileInfo::exists(path) ? readClipText(readFile(path)) : QStringLiteral("<none>");
    }

    // Builds a selection of cells on one sheet, each with the sheet's default colour.
    static Selection library(std::initializer_list<int> cells, int sheet = 0)
    {
        Selection selection;
        for (const int cell : cells) {
            selection.append({sheet, cell, SheetModel::SheetDefaultColour});
        }
        return selection;
    }

    // Members are built in declaration order, so root comes first and the folder paths derived
    // from it exist before files, store and actions use them.
    TempFolder root;
    QString dataFolder = root.file(QStringLiteral("data/"));
    QString defaultFolder = root.file(QStringLiteral("default/"));
    ThrowingFatal fatal;
    RecordingMessages messages;
    DataFiles files {fatal, messages};
    OptionsRecord options;
    ClipStore store {files, dataFolder, defaultFolder, options};
    RecordingQuestions questions;
    CellActions actions {store, questions, options};
};

} // namespace

// From 530, three clips fill 530 to 532 and fit; from 531 the third would pass the last cell, so
// the drop is refused with tooFewSlots(3). Any other occupied cell in the range also refuses it.
TEST_F(CellActionsFixture, MovingThreeClipsNeedsThreeFreeCellsFromTheTarget)
{
    struct Case
    {
        int target;
        std::vector<int> occupied; // besides the dragged cells 10, 11, 12
        bool moved;
    };
    const std::vector<Case> cases {
        {531, {}, false},
        {530, {}, true},
        {530, {531}, false},
        {530, {532}, false},
        {11, {}, true}, // the dragged cells count as free
        {100, {101}, false},
    };
    for (const Case& c : cases) {
        // Removes the Group0 folder so that each case starts with only the clips it writes.
        QDir(dataFolder + QStringLiteral("Group0")).removeRecursively();
        for (const int cell : {10, 11, 12}) {
            writeClip(0, cell, QStringLiteral("clip %1").arg(cell));
        }
        for (const int cell : c.occupied) {
            writeClip(0, cell, QStringLiteral("other %1").arg(cell));
        }
        // Loads the sheet before the drop so that CellActions sees the files just written.
        store.loadSheet(0);
        questions.tooFew.clear();
        // true asks for a move; the copy test passes false.
        EXPECT_EQ(actions.drop(library({10, 11, 12}), true, c.target), c.moved) << c.target;
        store.loadSheet(0);
        if (c.moved) {
            EXPECT_TRUE(questions.tooFew.empty());
            for (int i = 0; i < 3; ++i) {
                EXPECT_EQ(textOf(0, c.target + i), QStringLiteral("clip %1").arg(10 + i)) << c.target;
            }
        } else {
            EXPECT_EQ(questions.tooFew, std::vector<int> {3}) << c.target;
            // Nothing moved.
            for (const int cell : {10, 11, 12}) {
                EXPECT_EQ(textOf(0, cell), QStringLiteral("clip %1").arg(cell));
            }
        }
    }
}

// The target range 11 to 13 overlaps the source 10 to 12. Every clip must land one cell further
// on, so 11 and 12 cannot be overwritten before their own clips have moved.
TEST_F(CellActionsFixture, MoveOntoOverlappingCellsKeepsEveryClip)
{
    for (const int cell : {10, 11, 12}) {
        writeClip(0, cell, QStringLiteral("clip %1").arg(cell));
    }
    store.loadSheet(0);
    ASSERT_TRUE(actions.drop(library({10, 11, 12}), true, 11));
    store.loadSheet(0);
    EXPECT_EQ(textOf(0, 10), QStringLiteral("<none>"));
    EXPECT_EQ(textOf(0, 11), QStringLiteral("clip 10"));
    EXPECT_EQ(textOf(0, 12), QStringLiteral("clip 11"));
    EXPECT_EQ(textOf(0, 13), QStringLiteral("clip 12"));
}

// Two clips copied to 530 would need 531, which holds "kept", so the copy is refused as too few
// slots (2) instead of overwriting. At 40 the copies land and the sources stay in place.
TEST_F(CellActionsFixture, CopyNeverOverwritesAndNeverPassesTheLastCell)
{
    writeClip(0, 1, QStringLiteral("one"));
    writeClip(0, 2, QStringLiteral("two"));
    writeClip(0, 531, QStringLiteral("kept"));
    store.loadSheet(0);
    EXPECT_FALSE(actions.drop(library({1, 2}), false, 530));
    EXPECT_EQ(questions.tooFew, std::vector<int> {2});
    EXPECT_EQ(textOf(0, 531), QStringLiteral("kept"));
    EXPECT_TRUE(actions.drop(library({1, 2}), false, 40));
    EXPECT_EQ(textOf(0, 1), QStringLiteral("one"));
    EXPECT_EQ(textOf(0, 40), QStringLiteral("one"));
    EXPECT_EQ(textOf(0, 41), QStringLiteral("two"));
}

// A drop onto itself is refused without a question, and a no leaves the target as it was. A yes
// puts the source text into the target and empties the source, while the target keeps its caption
// and red colour.
TEST_F(CellActionsFixture, OverwriteKeepsTheTargetsCaptionAndColour)
{
    writeClip(0, 1, QStringLiteral("source text"));
    writeClip(0, 5, QStringLiteral("target name"), colorRef(255, 0, 0));
    store.loadSheet(0);
    EXPECT_FALSE(actions.drop(library({5}), true, 5));
    EXPECT_TRUE(questions.overwriteAsked.empty());

    questions.overwriteAnswer = false;
    EXPECT_FALSE(actions.drop(library({1}), true, 5));
    EXPECT_EQ(textOf(0, 5), QStringLiteral("target name"));

    questions.overwriteAnswer = true;
    EXPECT_TRUE(actions.drop(library({1}), true, 5));
    store.loadSheet(0);
    EXPECT_EQ(textOf(0, 5), QStringLiteral("source text"));
    EXPECT_EQ(textOf(0, 1), QStringLiteral("<none>"));
    EXPECT_EQ(store.model().library[5].caption.trimmed(), QStringLiteral("target name"));
    // The colour was written as a ColorRef, so it is compared after CellPalette::toRgb.
    EXPECT_EQ(store.model().library[5].colour, CellPalette::toRgb(colorRef(255, 0, 0)));
    EXPECT_EQ(questions.overwriteAsked, (std::vector<int> {5, 5}));
}

// A move from sheet 98 to cell 3 is refused and writes no file.
TEST_F(CellActionsFixture, NothingIsDroppedOnTheRingSheets)
{
    writeClip(98, 1, QStringLiteral("deleted"));
    store.loadSheet(98);
    EXPECT_FALSE(actions.drop(library({1}, 98), true, 3));
    EXPECT_EQ(textOf(98, 3), QStringLiteral("<none>"));
}

// The question is asked when clips would be lost for good: with noTrash set on an ordinary sheet,
// or always on sheet 98. A set noDeleteConfirm skips it. The wording is "this clip" for one and
// "these N clips" for more.
TEST_F(CellActionsFixture, DeleteAsksOnlyWhenTheClipsAreGoneForGood)
{
    struct Case
    {
        int sheet;
        std::int16_t noTrash;
        std::int16_t noConfirm;
        int count;
        QString question;
    };
    const std::vector<Case> cases {
        {0, 0, 0, 1, QString()},
        {0, -1, 0, 1, QStringLiteral("Permanently delete this clip?")},
        {0, -1, 0, 3, QStringLiteral("Permanently delete these 3 clips?")},
        {0, -1, -1, 2, QString()},
        {98, 0, 0, 2, QStringLiteral("Permanently delete these 2 clips?")},
    };
    for (const Case& c : cases) {
        options.noTrash = c.noTrash;
        options.noDeleteConfirm = c.noConfirm;
        Selection cells;
        for (int i = 0; i < c.count; ++i) {
            writeClip(c.sheet, i, QStringLiteral("clip"));
            cells.append({c.sheet, i, SheetModel::SheetDefaultColour});
        }
        store.loadSheet(c.sheet);
        questions.deleteQuestions.clear();
        // The answer is always no, so any case that asks must leave the clip in place and report
        // failure.
        questions.deleteAnswer = false;
        const bool removed = actions.remove(cells);
        if (c.question.isEmpty()) {
            EXPECT_TRUE(questions.deleteQuestions.empty());
            EXPECT_TRUE(removed);
            EXPECT_EQ(textOf(c.sheet, 0), QStringLiteral("<none>"));
        } else {
            EXPECT_EQ(questions.deleteQuestions, std::vector<QString> {c.question});
            EXPECT_FALSE(removed);
            EXPECT_EQ(textOf(c.sheet, 0), QStringLiteral("clip"));
        }
    }
}

// cut empties the source cells at once and turns canPaste on. Pasting at 50 needs 50 and 51, but
// 51 holds the blocker, so it is refused with tooFewSlots(2); 60 and 61 are free.
TEST_F(CellActionsFixture, CutAndPasteMoveClipsThroughTheHoldingGroup)
{
    writeClip(0, 1, QStringLiteral("first"));
    writeClip(0, 2, QStringLiteral("second"));
    writeClip(0, 51, QStringLiteral("blocker"));
    store.loadSheet(0);
    EXPECT_FALSE(actions.canPaste());
    actions.cut(library({1, 2}));
    EXPECT_TRUE(actions.canPaste());
    store.loadSheet(0);
    EXPECT_EQ(textOf(0, 1), QStringLiteral("<none>"));
    EXPECT_FALSE(actions.paste(50));
    EXPECT_EQ(questions.tooFew, std::vector<int> {2});
    EXPECT_TRUE(actions.paste(60));
    EXPECT_EQ(textOf(0, 60), QStringLiteral("first"));
    EXPECT_EQ(textOf(0, 61), QStringLiteral("second"));
    EXPECT_EQ(tooFewSlotsText(3),
              QStringLiteral("Please paste to a position where there are 3 consecutive clear slots"));
}
