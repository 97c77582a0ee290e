// Switching views on the whole program: the caption, each view's sheet layout, keyboard aids, hot keys and
// macro names, and what reaches Views.dat.

#include "MainWindowFixture.h"
#include "capture/ClipboardWatcher.h"
#include "capture/MacroTable.h"
#include "foundation/ClipDataFile.h"
#include "foundation/ViewRecord.h"
#include "gui/grid/CellGrid.h"
#include "gui/shell/MainServices.h"
#include "gui/shell/MainWindow.h"
#include "platform/fake/FakeGlobalKeys.h"

#include <QDir>
#include <QPointer>

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::test;

// Index 9 is the tenth view, so the caption starts with "View 10"; reading the options file
// straight after the switch, with no exit in between, shows that switching writes the current view
// and sheet at once, and view 9 is stored with sheet 21.
TEST_F(ControllerFixture, SwitchingViewsChangesTheCaptionAndRemembersTheView)
{
    MainController controller(context, instance, clipboard, keyboard);
    ASSERT_EQ(controller.start(environment), StartUpResult::Running);
    controller.views()->switchView(9);
    EXPECT_TRUE(controller.mainWindow()->windowTitle().startsWith(QStringLiteral("View 10  -   Macro Clips   -   ")));
    const OptionsRecord saved = readOptions(dataFolder());
    EXPECT_EQ(saved.currentView, 9);
    EXPECT_EQ(saved.currentSheet, 21);
}

TEST_F(ControllerFixture, ViewsBringTheirSheetLayoutAndKeyboardAidsToTheGrid)
{
    const QString data = dataFolder();
    QByteArray views;
    // Views.dat is built as ViewRecord::Count encoded records placed end to end in view order,
    // each from the defaults, so every view has a record and only view 1 differs.
    for (int view = 0; view < ViewRecord::Count; ++view) {
        ViewRecord record = ViewRecord::defaults(view, QPoint(300, 300));
        if (view == 1) {
            // View 1 is given sheet 1, a non-vertical clip layout, keyboard method 2 and letter
            // anchors on column 1, row 3, so each of these can be checked after the switch.
            record.sheet = 1;
            record.clipsVertical = 0;
            record.keyboardMethod = 2;
            record.vLetterColumn = 1;
            record.vLetterRow = 3;
        }
        views += record.encode();
    }
    writeFile(data + QStringLiteral("Views.dat"), views);
    // The clip goes into cell 4 of sheet 1, which only view 1 shows, so it must be absent while
    // the start view is open and appear after switching.
    writeClip(1, 4, QStringLiteral("sheet one"));

    MainController controller(context, instance, clipboard, keyboard);
    ASSERT_EQ(controller.start(environment), StartUpResult::Running);
    CellGrid* grid = controller.mainWindow()->grid();
    // A start opens view 0, whose default layout is vertical and whose sheet has nothing in
    // library cell 4.
    EXPECT_TRUE(grid->cellMap().isVertical());
    EXPECT_TRUE(grid->isEmptyCell({CellArea::Library, 4}));

    controller.views()->switchView(1);
    EXPECT_FALSE(grid->cellMap().isVertical());
    EXPECT_EQ(grid->shownCaption({CellArea::Library, 4}).trimmed(), QStringLiteral("sheet one"));
    EXPECT_EQ(grid->keyboardMethod(), 2);
    // Letter A stands on column 1, row 3: cell number 66, clipboard cell 8 in the matrix layout.
    EXPECT_EQ(grid->letterCell(0), (CellRef {CellArea::Clipboard, 8}));

    // Leaving a view keeps its letter anchors; the other view brings back its own layout.
    grid->letterAnchors().vLetterRow = 5;
    // View 0 keeps its default record, so it has no letter for A and its own vertical layout comes
    // back.
    controller.views()->switchView(0);
    EXPECT_TRUE(grid->cellMap().isVertical());
    EXPECT_FALSE(grid->letterCell(0).has_value());
    // The anchor row reads 5, not the 3 from Views.dat, so leaving a view keeps the grid's edited
    // anchors for that view in memory.
    controller.views()->switchView(1);
    EXPECT_EQ(grid->letterAnchors().vLetterRow, 5);
}

TEST_F(ControllerFixture, AViewThatReversesTheClipboardAreaShowsTheClipsInTheOrderTheyPaste)
{
    // Slot 0 of the clipboard area holds the newest copy and slot 1 the older one.
    writeClip(ClipPlace::ClipboardArea, 0, QStringLiteral("newest copy"));
    writeClip(ClipPlace::ClipboardArea, 1, QStringLiteral("older copy"));
    QByteArray views;
    for (int view = 0; view < ViewRecord::Count; ++view) {
        ViewRecord record = ViewRecord::defaults(view, QPoint(300, 300));
        // Only view 1 gets latestFirst 0; every other view gets -1.
        record.latestFirst = view == 1 ? 0 : -1;
        views += record.encode();
    }
    writeFile(dataFolder() + QStringLiteral("Views.dat"), views);

    MainController controller(context, instance, clipboard, keyboard);
    ASSERT_EQ(controller.start(environment), StartUpResult::Running);
    CellGrid* grid = controller.mainWindow()->grid();
    // Before any switch the start view shows the newest copy in the first clipboard cell.
    ASSERT_EQ(grid->shownCaption({CellArea::Clipboard, 0}).trimmed(), QStringLiteral("newest copy"));
    // Visiting view 1 and then view 0 checks both that the order is reversed and that it is
    // restored on return; in each view, what the first cell shows must be what pasting it puts on
    // the clipboard.
    for (const int view : {1, 0}) {
        controller.views()->switchView(view);
        const QString shown = grid->shownCaption({CellArea::Clipboard, 0}).trimmed();
        emit grid->pasteRequested({CellArea::Clipboard, 0}, false);
        // The view number in the failure message is one-based, as in the caption.
        EXPECT_EQ(clipboardText(), shown) << "view " << view + 1;
        EXPECT_EQ(shown, view == 1 ? QStringLiteral("older copy") : QStringLiteral("newest copy"));
    }
}

TEST_F(ControllerFixture, MacroNamesEditedInViewTenAreSavedWhenItIsLeft)
{
    const QString data = dataFolder();
    // Label 1 belongs to cell 100 of the macro sheet.
    writeClip(ClipPlace::MacroSheet, 100, QStringLiteral("macro body"));
    MainController controller(context, instance, clipboard, keyboard);
    ASSERT_EQ(controller.start(environment), StartUpResult::Running);
    controller.views()->switchView(ViewRecord::MacroView);
    CellGrid* grid = controller.mainWindow()->grid();
    // Labels are indexed by label number; label 2 has no macro clip behind it, and the saved file
    // holding a single record shows that such a label is dropped.
    QStringList labels = grid->hotKeyLabels();
    labels[1] = QStringLiteral("sig");
    labels[2] = QStringLiteral("nocell");
    grid->setHotKeyLabels(labels);
    // Leaving the macro view is what writes the macro file, which is decoded to the name, cell 100
    // and label 1.
    controller.views()->switchView(0);
    const QList<MacroRecord> saved = decodeMacroRecords(readFile(macroFilePath(data)));
    ASSERT_EQ(saved.size(), 1);
    EXPECT_EQ(saved[0], (MacroRecord {QStringLiteral("sig"), 100, 1}));
    // Coming back into the macro view loads the label again from what was saved.
    controller.views()->switchView(ViewRecord::MacroView);
    EXPECT_EQ(grid->hotKeyLabels().value(1), QStringLiteral("sig"));
}

TEST_F(ControllerFixture, MacroNamesTypedInViewTenSurviveTheEndAndARestart)
{
    writeClip(ClipPlace::MacroSheet, 100, QStringLiteral("macro body"));
    writeClip(ClipPlace::MacroSheet, 101, QStringLiteral("other body"));
    // A name is typed by reading the whole label list, changing one entry and setting the list
    // back.
    const auto typeName = [](MainController& controller, int label, const QString& name) {
        CellGrid* grid = controller.mainWindow()->grid();
        QStringList labels = grid->hotKeyLabels();
        labels[label] = name;
        grid->setHotKeyLabels(labels);
    };
    // Abbreviations are returned in the order the records appear in the macro file.
    const auto savedNames = [this] {
        QStringList names;
        for (const MacroRecord& record : decodeMacroRecords(readFile(macroFilePath(dataFolder())))) {
            names.append(record.abbreviation);
        }
        return names;
    };
    {
        MainController controller(context, instance, clipboard, keyboard);
        ASSERT_EQ(controller.start(environment), StartUpResult::Running);
        controller.views()->switchView(ViewRecord::MacroView);
        typeName(controller, 1, QStringLiteral("sig"));
        // A restart replaces the main window; the QPointer turns null once the old window is
        // destroyed, so the wait, limited to 3000, ends only when the old window is gone and a new
        // one exists.
        controller.restart();
        QPointer<MainWindow> before = controller.mainWindow();
        waitUntil([&] { return before.isNull() && controller.mainWindow() != nullptr; }, 3000);
        // The name was saved by the restart itself, without the macro view having been left by a
        // switch.
        EXPECT_EQ(savedNames(), QStringList {QStringLiteral("sig")});
        // A start always opens an ordinary view.
        controller.views()->switchView(ViewRecord::MacroView);
        EXPECT_EQ(controller.mainWindow()->grid()->hotKeyLabels().value(1), QStringLiteral("sig"));

        // Label 2 now has cell 101 behind it, so its name is kept; leaving through the view menu
        // while still in the macro view must save it, and the block's end destroys the controller
        // before the file is checked.
        typeName(controller, 2, QStringLiteral("adr"));
        controller.lifecycle()->exitFromViewMenu();
    }
    EXPECT_EQ(savedNames(), (QStringList {QStringLiteral("sig"), QStringLiteral("adr")}));
}

TEST_F(ControllerFixture, HotKeyClipsAndMacrosAreListenedForOutsideTheirOwnViews)
{
    const QString data = dataFolder();
    // Clip files sit under Group<sheet>/Group.<cell>, so the hot-key clip and the macro clip each
    // need their sheet folder to exist first.
    QDir().mkpath(data + QStringLiteral("Group20"));
    QDir().mkpath(data + QStringLiteral("Group21"));
    // Cell 99 of the hot-key sheet stands for Ctrl + A.
    writeFile(data + QStringLiteral("Group20/Group.99"), ClipDataFile::encodePlainText(QStringLiteral("hot")));
    writeFile(data + QStringLiteral("Group21/Group.100"), ClipDataFile::encodePlainText(QStringLiteral("macro")));
    // The macro file ties "sig" to cell 100 and label 1, matching the macro clip written above.
    writeFile(macroFilePath(data), encodeMacroRecords({{QStringLiteral("sig"), 100, 1}}));

    FakeGlobalKeys globalKeys;
    MainController controller(context, instance, clipboard, keyboard);
    controller.setGlobalKeys(&globalKeys);
    ASSERT_EQ(controller.start(environment), StartUpResult::Running);
    // A grab is a pair of key code and modifier, the form in which FakeGlobalKeys reports its
    // grabs.
    const QPair<int, int> controlA {'A', KeyModifier::Control};
    // In the ordinary start view both hooks are active: Ctrl + A is grabbed and typing is
    // observed.
    EXPECT_TRUE(globalKeys.grabs().contains(controlA));
    EXPECT_TRUE(globalKeys.isObserving());

    // While the hot-key clips are edited none of them fires; macros still do.
    controller.views()->switchView(ViewRecord::HotKeyView);
    EXPECT_FALSE(globalKeys.grabs().contains(controlA));
    EXPECT_TRUE(globalKeys.isObserving());
    // While macros are edited, typing is not watched.
    controller.views()->switchView(ViewRecord::MacroView);
    EXPECT_TRUE(globalKeys.grabs().contains(controlA));
    EXPECT_FALSE(globalKeys.isObserving());

    // Removing the system hooks releases every grab and stops observing, whatever view is open.
    controller.lifecycle()->removeSystemHooks();
    EXPECT_TRUE(globalKeys.grabs().isEmpty());
    EXPECT_FALSE(globalKeys.isObserving());
}

TEST_F(ControllerFixture, TheLayoutIsWrittenToViewsDatOnlyWhenItChanged)
{
    MainController controller(context, instance, clipboard, keyboard);
    ASSERT_EQ(controller.start(environment), StartUpResult::Running);
    ClipboardWatcher& watcher = *controller.services().watcher;
    const QString path = dataFolder() + QStringLiteral("Views.dat");
    // The first record belongs to view 0, the view a start opens, so its winTop shows whether the
    // current view's record was written again.
    const auto firstRecordTop = [&path] { return ViewRecord::decode(readFile(path).left(ViewRecord::Size)).winTop; };
    // This tick runs before the mark is placed, so the mark is set after whatever that tick
    // writes.
    watcher.tick();
    // A mark in the file that only a write of the current view's record would undo.
    QByteArray views = readFile(path);
    ViewRecord marked = ViewRecord::decode(views.left(ViewRecord::Size));
    marked.winTop = 1234;
    views.replace(0, ViewRecord::Size, marked.encode());
    writeFile(path, views);
    // Three ticks with an unchanged layout must leave the marked value in place.
    for (int tick = 0; tick < 3; ++tick) {
        watcher.tick();
    }
    EXPECT_EQ(firstRecordTop(), 1234);

    MainWindow* window = controller.mainWindow();
    // Moving the window by 30 pixels changes the layout, so the next tick writes the record again
    // and replaces the mark.
    window->move(window->pos() + QPoint(0, 30));
    watcher.tick();
    EXPECT_NE(firstRecordTop(), 1234);
}
