#pragma once

#include <QString>

namespace corvane {

class ViewSteps;

// The steps of start-up and of making a view current that belong to the windows or to later parts of
// the program. The window layer implements them; start-up decides their order.
class StartUpSteps
{
public:
    virtual ~StartUpSteps() = default;

    // U3 edition outside its launcher: the refusal form; the program then ends.
    virtual void showNotU3() = 0;
    // Clears the cell selection; a normal start also creates the empty selection lists.
    virtual void resetSelection(bool restart) = 0;
    // A restore into the data folder that the end of the program cut short is put back and the user told;
    // true when something was put back, so that the settings are read again.
    virtual bool putBackCutShortRestore() = 0;
    // Builds the main window; what it returns makes views current on it from then on.
    virtual ViewSteps& createMainWindow() = 0;
    virtual void loadCleanUpOptions() = 0;
    virtual void loadExcludedPrograms() = 0;
    virtual void prepareTrayIcon() = 0;
    virtual void createKeyboardAids() = 0;
    // Registers the clipboard formats and marks what is on the clipboard now as already seen.
    virtual void registerClipboardFormats() = 0;
    virtual void placePreviewContents() = 0;
    virtual void installHotKeys() = 0;
    virtual void addTrayIcon() = 0;
    virtual void minimizeMainWindow() = 0;
    // Shows the main window and starts the clipboard watcher.
    virtual void showMainWindow() = 0;
    // 0 loads the year planner minimised, 1 shows it, 2 leaves it unloaded.
    virtual void startPlanner(int plannerStart) = 0;
    virtual void showWelcome() = 0;
};

// The window side of making a view current.
class ViewSteps
{
public:
    virtual ~ViewSteps() = default;

    virtual void suspendDrawing() = 0;
    virtual void resumeDrawing() = 0;
    virtual void updateCaption() = 0;
    // Fills the clipboard and library cells from the clip store and sets the caption.
    virtual void loadSheet() = 0;
    virtual void setClipboardAreaVertical(bool vertical) = 0;
    virtual void rebuildKeyTables() = 0;
    virtual void placePasteLetters() = 0;
    // Renumbers the clipboard-area clip files into the other order.
    virtual void renumberClipboardArea(bool latestFirst) = 0;
    virtual void placePreviewWindow() = 0;
    // Sets the window geometry and scroll positions from the view; false when a scroll position was refused.
    virtual bool applyGeometry() = 0;
    virtual void showKeyboardMarker() = 0;
    virtual void tickViewMenu(int viewIndex) = 0;
};

} // namespace corvane
