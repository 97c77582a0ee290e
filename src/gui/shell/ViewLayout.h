#pragma once

#include "gui/shell/SheetView.h"

namespace corvane {

// What the menus, the options and the window's lifecycle ask of the views beyond the sheet on show:
// making another view current, and the layout changes that follow an option or the end of the program.
// The view controller carries it out; a test builds those controllers with a recording one.
class ViewLayout : public SheetView
{
public:
    // Makes another view current (View menu, F1..F10, tray menu, the view options' F keys).
    virtual void switchView(int viewIndex) = 0;
    // Stores the window's place and size with the layout into the current view's record.
    virtual void saveGeometryIntoView() = 0;
    // The program ends or restarts: what was typed into the window is kept.
    virtual void keepTypedNames() = 0;
    // Centres the window; "all" gives every view the centred place.
    virtual void resetViewPosition(bool all) = 0;
    virtual void setClipboardAreaVertical(bool vertical) = 0;
    // Renumbers the clipboard-area clip files into the other order.
    virtual void renumberClipboardArea(bool latestFirst) = 0;
    virtual void placePasteLetters() = 0;
    virtual void placePreviewWindow() = 0;
};

} // namespace corvane
