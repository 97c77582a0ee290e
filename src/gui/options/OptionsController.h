#pragma once

#include "gui/options/ViewOptionsModel.h"

#include <QObject>
#include <QPoint>

#include <functional>

class QDialog;
class QWidget;

namespace corvane {

struct AppContext;
struct CloseState;
struct TxtOptions;
class CellGrid;
class HotKeyHook;
class ViewLayout;

// The two options dialogs and the list font: opens them over the main window and carries out what a
// change does to the running program.
class OptionsController : public QObject, private ViewEffects
{
    Q_OBJECT

public:
    // autoClean: the automatic clean-up choices; hotKeys: reinstalled after a change of the activation key,
    // none where the platform has no global keys; window: the main window, which the dialogs open over and
    // which follows Keep On Top; closeState: its close rules, which follow the close button's choice.
    OptionsController(AppContext& context,
                      TxtOptions& autoClean,
                      HotKeyHook* hotKeys,
                      CellGrid& grid,
                      QWidget& window,
                      CloseState& closeState,
                      ViewLayout& views,
                      std::function<void()> restart);

    // " Options" (Tools, "Options (General)"; the clip menu's "Options General").
    void openGeneralOptions();
    // "View n Options" of the current view; views 9 and 10 have none. F1 to F8 in the dialog switch the
    // main window to that view and open its dialog.
    void openViewOptions();
    // "Change Font": the cell font dialog chooses the list font; start-up runs again to use it.
    void changeListFont();
    // "Number Font": how the cell numbers are drawn; next to the number clicked, or centred on the window
    // for a null point.
    void chooseCellNumberColours(QPoint at);

private:
    // ViewEffects
    void setClipboardAreaVertical(bool vertical) override;
    void reorderClipboardArea() override;
    void placePreview() override;
    void applyKeyboardMethod(int method) override;
    void showCellNumbers(bool shown) override;
    void specialButtonsChanged() override;
    void saveView() override;
    void saveOptions() override;
    void writeToOrdinaryViews(ViewField field) override;

    // Runs a dialog with the main window's Keep On Top dropped; the view's choice is in force afterwards.
    void runDialog(QDialog& dialog);
    void openTxtOptions(bool automatic);
    void reinstallHotKey();

    AppContext& m_context;
    TxtOptions& m_autoClean;
    HotKeyHook* m_hotKeys;
    CellGrid& m_grid;
    // The window its dialogs open against.
    QWidget& m_window;
    CloseState& m_closeState;
    ViewLayout& m_views;
    std::function<void()> m_restart;
};

} // namespace corvane
