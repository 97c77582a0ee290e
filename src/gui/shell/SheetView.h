#pragma once

namespace corvane {

// What a feature's controller asks of the sheet on show; the view controller carries it out. A test
// builds a controller alone with a recording one.
class SheetView
{
public:
    virtual ~SheetView() = default;

    // Shows another sheet in the current view.
    virtual void switchSheet(int sheet) = 0;
    // Shows the cells again after clips were written.
    virtual void reloadCells() = 0;
    virtual void refreshCaption() = 0;
    // Stores scroll positions, letter anchors and the marker into the current view's record.
    virtual void saveLayoutIntoView() = 0;
    // Fills the clipboard and library cells from the clip store and sets the caption.
    virtual void loadSheet() = 0;
};

} // namespace corvane
