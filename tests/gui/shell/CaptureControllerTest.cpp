/*
 * Tests CaptureController on its own, over the ControllerAloneFixture, by turning each window hook
 * into a text mark in a list that the tests read back. The controller is built as the fixture's
 * last member, and by then it has already reported the capture state once as "capture on". Each
 * test then drives setCaptureOff, loadExcludedPrograms, notice or clearClipboardSelection. It
 * compares the newest mark, the options saved in the data folder, or the grid's selection.
 */
#include "gui/shell/CaptureController.h"

#include "ControllerAloneFixture.h"
#include "foundation/TxtOptions.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::test;

namespace {

// The window side of capturing with a real grid, data folder and watcher, and the window's marks noted.
class CaptureControllerAlone : public ControllerAloneFixture
{
protected:
    // Every hook lambda captures this and appends to marks, so marks must already exist when the
    // controller's initializer calls noted().
    CaptureController::WindowHooks noted()
    {
        CaptureController::WindowHooks hooks;
        hooks.showCaptureOff = [this](bool off) { marks.append(off ? "capture off" : "capture on"); };
        hooks.showProgramsExcluded
            = [this](bool excluding) { marks.append(excluding ? "programs excluded" : "no program excluded"); };
        hooks.showNotice = [this](const QString& text) { marks.append("notice: " + text); };
        hooks.bringToFront = [this] { marks.append("to front"); };
        return hooks;
    }

    QStringList marks;
    TxtOptions autoClean;
    // Declared after marks and autoClean so that both exist when this member is built and its
    // constructor fires the first hook.
    CaptureController controller {context,
                                  CaptureController::Engines {autoClean, exclude, formats, watcher},
                                  grid,
                                  window,
                                  noted(),
                                  clipboard};
};

} // namespace

TEST_F(CaptureControllerAlone, TheMenuMarksFollowCapturingAndTheExcludedProgramsOnDisk)
{
    EXPECT_EQ(marks, QStringList({"capture on"}));

    controller.setCaptureOff(true);
    EXPECT_EQ(marks.back(), QStringLiteral("capture off"));
    // A true setting is stored as -1 and false as 0, the same convention the other options use.
    EXPECT_EQ(readOptions(dataFolder()).captureOff, -1);
    controller.setCaptureOff(false);
    EXPECT_EQ(marks.back(), QStringLiteral("capture on"));
    EXPECT_EQ(readOptions(dataFolder()).captureOff, 0);

    // No excluded programs are saved yet, so loading reports none.
    controller.loadExcludedPrograms();
    EXPECT_EQ(marks.back(), QStringLiteral("no program excluded"));
    // Saving one program name to the data folder is enough for the next load to report excluded
    // programs.
    ExcludeList().save(files, dataFolder(), QStringLiteral("keepassxc"));
    controller.loadExcludedPrograms();
    EXPECT_EQ(marks.back(), QStringLiteral("programs excluded"));

    controller.notice(QStringLiteral("nothing on it could be read"));
    EXPECT_EQ(marks.back(), QStringLiteral("notice: nothing on it could be read"));
}

TEST_F(CaptureControllerAlone, ANewCopyClearsASelectionInTheClipboardAreaOnly)
{
    struct Case
    {
        const char* name;
        CellRef selected;
        bool kept;
    };
    // A selected clipboard-area cell must be cleared, while a selected library cell must survive.
    const Case cases[] {
        {"clipboard area", {CellArea::Clipboard, 1}, false},
        {"library", {CellArea::Library, 1}, true},
    };
    // Both areas hold a clip at number 1, so each selected cell is occupied.
    writeClipAndShow(ClipPlace::ClipboardArea, 1, QStringLiteral("copied"));
    writeClipAndShow(0, 1, QStringLiteral("kept"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty selection, so the check sees only that case's cell.
        grid.selection().clear();
        grid.selection().select(c.selected);

        controller.clearClipboardSelection();

        EXPECT_EQ(grid.selection().isEmpty(), !c.kept);
    }
}
