#pragma once

#include "foundation/ViewRecord.h"

#include <QString>

#include <optional>

namespace corvane {

struct OptionsRecord;

// The controls of the view options dialog that hold a value.
enum class ViewControl {
    ClipsVertical, // 0 "No", 1 "Yes"
    LatestFirst,
    OnTop,
    AutoMinimize,
    Viewer, // ViewerOption 0 to 4
    Keyboard, // method 0 to 3
    CellNumbers, // check box
    BFF,
    BNet,
    BEmail,
    BDial,
    BRunOpen,
    BUcLc,
    BDos,
    BTxt,
    TxtOptions, // the button
};

// What a change of the view does to the main window; the controller carries it out.
class ViewEffects
{
public:
    virtual ~ViewEffects() = default;
    virtual void setClipboardAreaVertical(bool vertical) = 0;
    virtual void reorderClipboardArea() = 0;
    virtual void placePreview() = 0;
    // The record already holds the new method; the cell numbers are off.
    virtual void applyKeyboardMethod(int method) = 0;
    virtual void showCellNumbers(bool shown) = 0;
    virtual void specialButtonsChanged() = 0;
    // Writes the current view's record (with the window's layout) into Views.dat.
    virtual void saveView() = 0;
    virtual void saveOptions() = 0;
    // Writes one field of the current view into the records of views 1 to 8.
    virtual void writeToOrdinaryViews(ViewField field) = 0;
};

// What the view options dialog does, without its widgets: the value each control shows (a damaged record
// is shown repaired), each choice written into the current view and saved at once, its effect on the main
// window, and the copy of a choice to views 1 to 8.
class ViewOptionsModel
{
public:
    ViewOptionsModel(ViewRecord& view, bool& cellNumbers, OptionsRecord& options, ViewEffects& effects);

    // "View 1 Options" for view index 0.
    static QString caption(int viewIndex);

    int shown(ViewControl control) const;
    bool isEnabled(ViewControl control) const;
    // Keep On Top shows the warning colour while Yes is chosen.
    bool isWarning(ViewControl control) const;
    // Applies a choice and saves it; false when the value is not one the control offers or nothing changed.
    bool choose(ViewControl control, int value);
    // The control's value as it is now goes to views 1 to 8 (Ctrl held while choosing); false when the
    // control has no such copy.
    bool copyToOrdinaryViews(ViewControl control);

    // The control a released key moves the focus to.
    static std::optional<ViewControl> controlForKey(int qtKey);
    // The view a function key asks for (F1 to F8 give 0 to 7).
    static std::optional<int> viewForKey(int qtKey);
    // The key of the help text a control shows; the keyboard methods have one each.
    static QString helpKey(ViewControl control, int option = 0);

private:
    static std::optional<ViewField> fieldOf(ViewControl control);
    std::int16_t* booleanField(ViewControl control);

    ViewRecord& m_view;
    bool& m_cellNumbers;
    OptionsRecord& m_options;
    ViewEffects& m_effects;
};

} // namespace corvane
