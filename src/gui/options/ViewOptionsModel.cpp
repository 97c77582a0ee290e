/*
 * Translates between the dialog's controls and one view's stored settings: a ViewRecord whose
 * flags are int16 values 0 or -1, a separate cell-numbers flag and the global OptionsRecord, all
 * held by reference. shown turns stored values into the button ids the dialog displays and repairs
 * out-of-range data. choose checks a value's range, writes it, runs the matching ViewEffects calls
 * and saves the view. copyToOrdinaryViews maps a control to a ViewField for the effects to write
 * to other views. Static helpers map Qt keys, function keys and help keys to controls.
 */
#include "gui/options/ViewOptionsModel.h"

#include "foundation/OptionsRecord.h"

#include <Qt>

namespace corvane {

namespace {

// Viewer ids run from 0 to 4 and keyboard methods from 0 to 3; a stored method of 4 is handled
// separately in shown.
constexpr int ViewerChoices = 5;
constexpr int KeyboardMethods = 4;
constexpr int ArrowKeysMethod = 1;

// Booleans are stored 0 and -1; anything else is shown as the field's load rule repairs it.
int shownBoolean(std::int16_t value, bool fallback)
{
    // For example, -1 shows as 1, 0 shows as 0, and 5 shows as 1 when fallback is true.
    if (value == 0 || value == -1) {
        return value == -1 ? 1 : 0;
    }
    return fallback ? 1 : 0;
}

} // namespace

// Only references are kept, so the records and the effects must outlive the model.
ViewOptionsModel::ViewOptionsModel(ViewRecord& view, bool& cellNumbers, OptionsRecord& options, ViewEffects& effects)
    : m_view(view)
    , m_cellNumbers(cellNumbers)
    , m_options(options)
    , m_effects(effects)
{ }

QString ViewOptionsModel::caption(int viewIndex)
{
    return QStringLiteral("View %1 Options").arg(viewIndex + 1);
}

// Gives the 0/-1 field of the twelve flag controls and null for the rest; choose writes through it
// for the flags it does not handle by name.
std::int16_t* ViewOptionsModel::booleanField(ViewControl control)
{
    switch (control) {
    case ViewControl::ClipsVertical:
        return &m_view.clipsVertical;
    case ViewControl::LatestFirst:
        return &m_view.latestFirst;
    case ViewControl::OnTop:
        return &m_view.onTop;
    case ViewControl::AutoMinimize:
        return &m_view.autoMinimize;
    case ViewControl::BFF:
        return &m_view.bff;
    case ViewControl::BNet:
        return &m_view.bNet;
    case ViewControl::BEmail:
        return &m_view.bEmail;
    case ViewControl::BDial:
        return &m_view.bDial;
    case ViewControl::BRunOpen:
        return &m_view.bRunOpen;
    case ViewControl::BUcLc:
        return &m_view.bUcLc;
    case ViewControl::BDos:
        return &m_view.bDos;
    case ViewControl::BTxt:
        return &m_view.bTxt;
    case ViewControl::Viewer:
    case ViewControl::Keyboard:
    case ViewControl::CellNumbers:
    case ViewControl::TxtOptions:
        break;
    }
    return nullptr;
}

int ViewOptionsModel::shown(ViewControl control) const
{
    const ViewRecord& v = m_view;
    switch (control) {
    case ViewControl::ClipsVertical:
        return shownBoolean(v.clipsVertical, true);
    case ViewControl::LatestFirst:
        return shownBoolean(v.latestFirst, true);
    case ViewControl::OnTop:
        return shownBoolean(v.onTop, false);
    case ViewControl::AutoMinimize:
        return shownBoolean(v.autoMinimize, false);
    case ViewControl::Viewer:
        // An out-of-range viewer value, e.g. 7 or -1, shows as 2, the captionless screen-corners
        // option.
        return v.viewerOption >= 0 && v.viewerOption < ViewerChoices ? v.viewerOption : 2;
    case ViewControl::Keyboard:
        // A stored 4 means arrow keys with cell numbers, so it shows as method 1 here and as cell
        // numbers on below.
        if (v.keyboardMethod == 4) {
            return ArrowKeysMethod;
        }
        return v.keyboardMethod >= 0 && v.keyboardMethod < KeyboardMethods ? v.keyboardMethod : 0;
    case ViewControl::CellNumbers:
        // Cell numbers show only under arrow keys: a stored 1 with m_cellNumbers false shows 0,
        // and a stored 4 shows 1 whatever m_cellNumbers holds.
        return shown(ViewControl::Keyboard) == ArrowKeysMethod && (m_cellNumbers || v.keyboardMethod == 4) ? 1 : 0;
    case ViewControl::BFF:
        return shownBoolean(v.bff, false);
    case ViewControl::BNet:
        return shownBoolean(v.bNet, true);
    case ViewControl::BEmail:
        return shownBoolean(v.bEmail, true);
    case ViewControl::BDial:
        return shownBoolean(v.bDial, false);
    case ViewControl::BRunOpen:
        return shownBoolean(v.bRunOpen, true);
    case ViewControl::BUcLc:
        return shownBoolean(v.bUcLc, false);
    case ViewControl::BDos:
        return shownBoolean(v.bDos, false);
    case ViewControl::BTxt:
        return shownBoolean(v.bTxt, false);
    case ViewControl::TxtOptions:
        return 0;
    }
    // Reached only for a value outside the enum's cases.
    return 0;
}

bool ViewOptionsModel::isEnabled(ViewControl control) const
{
    // Only the cell-numbers box can be disabled, and it is disabled whenever a method other than
    // arrow keys is shown.
    return control != ViewControl::CellNumbers || shown(ViewControl::Keyboard) == ArrowKeysMethod;
}

bool ViewOptionsModel::isWarning(ViewControl control) const
{
    // The dialog marks the On Top row while it shows Yes.
    return control == ViewControl::OnTop && shown(control) == 1;
}

bool ViewOptionsModel::choose(ViewControl control, int value)
{
    // Viewer accepts 0 to 4, Keyboard 0 to 3, and every other control 0 or 1; a return of false
    // means nothing was stored.
    const int count = control == ViewControl::Viewer ? ViewerChoices
        : control == ViewControl::Keyboard           ? KeyboardMethods
                                                     : 2;
    if (value < 0 || value >= count || control == ViewControl::TxtOptions) {
        return false;
    }
    switch (control) {
    case ViewControl::ClipsVertical:
        // The layout in force is not laid out again.
        if (value == shown(control)) {
            // An out-of-range stored value that shows as the chosen one, e.g. 5 shown as 1, is
            // left as stored.
            return false;
        }
        m_view.clipsVertical = value == 1 ? -1 : 0;
        m_effects.setClipboardAreaVertical(value == 1);
        m_effects.saveView();
        return true;
    case ViewControl::LatestFirst:
        // The view is saved whatever the global order holds.
        m_view.latestFirst = value == 1 ? -1 : 0;
        m_effects.saveView();
        // Both sides hold the 0/-1 form; only a change of the global order reorders the clipboard
        // area and saves the options.
        if (m_view.latestFirst != m_options.historyLatestFirst) {
            m_effects.reorderClipboardArea();
            m_options.historyLatestFirst = m_view.latestFirst;
            m_effects.saveOptions();
        }
        return true;
    case ViewControl::Viewer:
        // value is already within 0 to 4, so the narrowing keeps it.
        m_view.viewerOption = static_cast<std::int16_t>(value);
        m_effects.placePreview();
        m_effects.saveView();
        return true;
    case ViewControl::Keyboard:
        // A stored 4 shows as 1, so choosing 1 then still writes 1 and turns cell numbers off.
        if (value == shown(control) && m_view.keyboardMethod == value) {
            return false;
        }
        // Any change of method clears the separate cell-numbers flag.
        m_cellNumbers = false;
        m_view.keyboardMethod = static_cast<std::int16_t>(value);
        m_effects.applyKeyboardMethod(value);
        m_effects.saveView();
        return true;
    case ViewControl::CellNumbers:
        // Refused unless arrow keys are shown.
        if (!isEnabled(control)) {
            return false;
        }
        m_cellNumbers = value == 1;
        // A stored 4 becomes 1 here, so from then on cell numbers depend on m_cellNumbers alone.
        m_view.keyboardMethod = ArrowKeysMethod;
        m_effects.showCellNumbers(m_cellNumbers);
        m_effects.saveView();
        return true;
    default:
        break;
    }
    // Only On Top, Minimize After Pasting and the eight button flags reach this point, and all of
    // them have fields; null comes only from a value outside the enum.
    std::int16_t* field = booleanField(control);
    if (!field) {
        return false;
    }
    *field = value == 1 ? -1 : 0;
    // The eight button flags change the special buttons, while On Top and Minimize After Pasting
    // only save.
    if (control != ViewControl::OnTop && control != ViewControl::AutoMinimize) {
        m_effects.specialButtonsChanged();
    }
    m_effects.saveView();
    return true;
}

bool ViewOptionsModel::copyToOrdinaryViews(ViewControl control)
{
    // Cell numbers and Txt Options have no ViewField and copy nothing.
    const auto field = fieldOf(control);
    if (!field) {
        return false;
    }
    // The current view is saved first, then the field is written to the other views.
    m_effects.saveView();
    m_effects.writeToOrdinaryViews(*field);
    return true;
}

std::optional<ViewField> ViewOptionsModel::fieldOf(ViewControl control)
{
    switch (control) {
    case ViewControl::ClipsVertical:
        return ViewField::ClipsVertical;
    case ViewControl::LatestFirst:
        return ViewField::LatestFirst;
    case ViewControl::OnTop:
        return ViewField::OnTop;
    case ViewControl::AutoMinimize:
        return ViewField::AutoMinimize;
    case ViewControl::Viewer:
        return ViewField::Viewer;
    case ViewControl::Keyboard:
        return ViewField::Keyboard;
    case ViewControl::BFF:
        return ViewField::Bff;
    case ViewControl::BNet:
        return ViewField::BNet;
    case ViewControl::BEmail:
        return ViewField::BEmail;
    case ViewControl::BDial:
        return ViewField::BDial;
    case ViewControl::BRunOpen:
        return ViewField::BRunOpen;
    case ViewControl::BUcLc:
        return ViewField::BUcLc;
    case ViewControl::BDos:
        return ViewField::BDos;
    case ViewControl::BTxt:
        return ViewField::BTxt;
    case ViewControl::CellNumbers:
    case ViewControl::TxtOptions:
        break;
    }
    return std::nullopt;
}

// Releasing one of these letters focuses a control; several match the marked letters of the
// captions, e.g. K for "&Keyboard".
std::optional<ViewControl> ViewOptionsModel::controlForKey(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_B:
        return ViewControl::BNet;
    case Qt::Key_C:
        return ViewControl::BUcLc;
    case Qt::Key_D:
        return ViewControl::BDos;
    case Qt::Key_E:
        return ViewControl::BEmail;
    case Qt::Key_F:
        return ViewControl::BFF;
    case Qt::Key_H:
        return ViewControl::CellNumbers;
    case Qt::Key_I:
        return ViewControl::BDial;
    case Qt::Key_K:
        return ViewControl::Keyboard;
    case Qt::Key_M:
        return ViewControl::AutoMinimize;
    case Qt::Key_N:
        return ViewControl::OnTop;
    case Qt::Key_O:
        return ViewControl::LatestFirst;
    case Qt::Key_P:
        return ViewControl::Viewer;
    case Qt::Key_R:
        return ViewControl::BRunOpen;
    case Qt::Key_S:
        return ViewControl::ClipsVertical;
    case Qt::Key_T:
        return ViewControl::TxtOptions;
    case Qt::Key_U:
        return ViewControl::BTxt;
    default:
        return std::nullopt;
    }
}

std::optional<int> ViewOptionsModel::viewForKey(int qtKey)
{
    // Qt's codes for F1 to F8 are consecutive, so F3 gives 2.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F8) {
        return qtKey - Qt::Key_F1;
    }
    return std::nullopt;
}

QString ViewOptionsModel::helpKey(ViewControl control, int option)
{
    switch (control) {
    case ViewControl::ClipsVertical:
        return QStringLiteral("clipsvertical");
    case ViewControl::LatestFirst:
        return QStringLiteral("order");
    case ViewControl::OnTop:
        return QStringLiteral("ontop");
    case ViewControl::AutoMinimize:
        return QStringLiteral("autominimize");
    case ViewControl::Viewer:
        return QStringLiteral("viewer");
    case ViewControl::Keyboard:
        // The option id picks one help text per method, e.g. 2 gives "keyboard2"; other controls
        // ignore it.
        return QStringLiteral("keyboard%1").arg(option);
    case ViewControl::CellNumbers:
        return QStringLiteral("slotnos");
    case ViewControl::BFF:
        return QStringLiteral("ff");
    case ViewControl::BNet:
        return QStringLiteral("net");
    case ViewControl::BEmail:
        return QStringLiteral("email");
    case ViewControl::BDial:
        return QStringLiteral("dial");
    case ViewControl::BRunOpen:
        return QStringLiteral("run");
    case ViewControl::BUcLc:
        return QStringLiteral("uclc");
    case ViewControl::BDos:
        return QStringLiteral("dos");
    case ViewControl::BTxt:
    // The Txt flag and its options button share one help text.
    case ViewControl::TxtOptions:
        return QStringLiteral("txt");
    }
    // Reached only for a value outside the enum's cases.
    return QStringLiteral("helpframe");
}

} // namespace corvane
