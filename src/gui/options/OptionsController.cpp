/*
 * Opens the general options, view options, list font and cell number colour dialogs over the main
 * window and carries out what each change does to the running program. Every dialog runs modally
 * with the window's Keep On Top paused around exec. Afterwards the grid is told a menu was used.
 * The general dialog works through a GeneralOptionsModel whose hooks call back here. The view
 * dialog's model calls the ViewEffects overrides below, and changes reach disk through Settings or
 * TxtOptionsFiles, made per call from the context's files service and data folder.
 */
#include "gui/options/OptionsController.h"

#include "capture/HotKeyHook.h"
#include "foundation/AnsiText.h"
#include "foundation/AppContext.h"
#include "foundation/Settings.h"
#include "foundation/TxtOptions.h"
#include "gui/common/AppFormStyle.h"
#include "gui/grid/CellGrid.h"
#include "gui/options/CellNumberColoursDialog.h"
#include "gui/options/GeneralOptionsDialog.h"
#include "gui/options/ViewOptionsDialog.h"
#include "gui/shell/ClosePolicy.h"
#include "gui/shell/KeepOnTopPause.h"
#include "gui/shell/SmallForms.h"
#include "gui/shell/ViewLayout.h"
#include "gui/texteditor/FontNameForm.h"
#include "gui/texttools/TxtOptionsDialog.h"
#include "platform/ShellPort.h"
#include "texttools/TxtOptionsFiles.h"

#include <QApplication>

#include <algorithm>

namespace corvane {

namespace {
// Field width that encodeAnsiField gives the chosen list font name before it is stored in the
// options record.
constexpr int ListFontWidth = 127;
} // namespace

// hotKeys may be null; every other reference is held, not owned, and must outlive the controller.
OptionsController::OptionsController(AppContext& context,
                                     TxtOptions& autoClean,
                                     HotKeyHook* hotKeys,
                                     CellGrid& grid,
                                     QWidget& window,
                                     CloseState& closeState,
                                     ViewLayout& views,
                                     std::function<void()> restart)
    : m_context(context)
    , m_autoClean(autoClean)
    , m_hotKeys(hotKeys)
    , m_grid(grid)
    , m_window(window)
    , m_closeState(closeState)
    , m_views(views)
    , m_restart(std::move(restart))
{
    // The grid starts with the colours already saved, so it matches the record before any dialog
    // opens.
    m_grid.setCellNumberColours(m_context.options.cellNumberColors);
    connect(&m_grid, &CellGrid::cellNumberColoursRequested, this, &OptionsController::chooseCellNumberColours);
}

void OptionsController::runDialog(QDialog& dialog)
{
    // Sizing comes before centring so the dialog is centred at the size it opens with.
    dialog.adjustSize();
    centreOnScreenOf(&dialog, &m_window);
    {
        // The pause's scope ends right after exec, so the Keep On Top check below sees the window
        // as the pause leaves it.
        const KeepOnTopPause onTopPause(m_window);
        dialog.exec();
    }
    // The Esc that closed the dialog is not for the grid.
    m_grid.noteMenuUsed();
    // The flag is changed only when it differs from the view's choice: setting a window flag on a
    // shown widget hides it, which is why a visible window is shown again.
    const bool onTop = m_context.view.onTop != 0;
    if (m_window.windowFlags().testFlag(Qt::WindowStaysOnTopHint) != onTop) {
        const bool visible = m_window.isVisible();
        m_window.setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
        if (visible) {
            m_window.show();
        }
    }
}

void OptionsController::openGeneralOptions()
{
    GeneralOptionsModel::Hooks hooks;
    hooks.saveOptions = [this] { saveOptions(); };
    hooks.reinstallHotKey = [this] { reinstallHotKey(); };
    // The record stores yes as -1, so only -1 turns close-to-tray on.
    hooks.closeButtonChanged = [this] { m_closeState.closeToTray = m_context.options.closeToTray == -1; };
    hooks.autoStrip = [this] { return m_autoClean.autoStrip != 0; };
    // The flag is written as -1 or 0 and the clean-up file is saved at once, not when the dialog
    // closes.
    hooks.setAutoStrip = [this](bool on) {
        m_autoClean.autoStrip = on ? -1 : 0;
        TxtOptionsFiles(m_context.services.files, m_context.dataFolder).saveAutoClean(m_autoClean);
    };
    ShellPort& shell = m_context.services.platform.shell;
    // The Autostart fields are, in order: the shell, whether start with the session is offered
    // (hard-disk edition only), the product name and this executable's path.
    GeneralOptionsModel model(
        m_context.options,
        hooks,
        {shell, m_context.edition == Edition::HardDisk, m_context.productName, QCoreApplication::applicationFilePath()},
        m_context.services.messages);
    GeneralOptionsDialog dialog(model,
                                {[this] { openTxtOptions(true); }, [&shell] { shell.playAlertSound(); }},
                                formStyleOf(m_context),
                                &m_window);
    runDialog(dialog);
}

void OptionsController::openViewOptions()
{
    // Each pass opens the current view's dialog; when F1 to F8 asked for another view, the window
    // switches to it and the loop opens that view's dialog. It ends when a dialog closes without a
    // request or the current view is a special one.
    while (!ViewRecord::isSpecialView(m_context.currentView())) {
        // Built anew each pass, so it reads the context as it stands after the last switch.
        ViewOptionsModel model(m_context.view, m_context.cellNumbers, m_context.options, *this);
        ViewOptionsDialog dialog(model,
                                 m_context.currentView(),
                                 {[this] { openTxtOptions(false); }},
                                 formStyleOf(m_context),
                                 &m_window);
        runDialog(dialog);
        const auto requested = dialog.requestedView();
        if (!requested) {
            return;
        }
        m_views.switchView(*requested);
    }
}

void OptionsController::changeListFont()
{
    FontNameForm form(m_context.options.listFont(), m_context.options.boldFont != 0, &m_window);
    prepareForm(&form, FormStyle::Kind::Dialog, formStyleOf(m_context));
    centreOnScreenOf(&form, &m_window);
    bool chosen = false;
    {
        const KeepOnTopPause onTopPause(m_window);
        chosen = form.exec() == QDialog::Accepted && !form.chosen().isEmpty();
    }
    m_grid.noteMenuUsed();
    if (!chosen) {
        return;
    }
    m_context.options.listFontName = encodeAnsiField(form.chosen(), ListFontWidth);
    saveOptions();
    // With no restart callback the new name is saved but start-up does not run again.
    if (m_restart) {
        m_restart();
    }
}

void OptionsController::chooseCellNumberColours(QPoint at)
{
    CellNumberColoursDialog dialog(m_context.options.cellNumberColors, formStyleOf(m_context), &m_window);
    dialog.adjustSize();
    // A null point centres the dialog; any other point places its top left there.
    if (at.isNull()) {
        centreOnScreenOf(&dialog, &m_window);
    } else {
        dialog.move(at);
    }
    bool chosen = false;
    {
        const KeepOnTopPause onTopPause(m_window);
        chosen = dialog.exec() == QDialog::Accepted;
    }
    m_grid.noteMenuUsed();
    if (!chosen) {
        return;
    }
    m_context.options.cellNumberColors = static_cast<std::uint8_t>(dialog.marked());
    saveOptions();
    m_grid.setCellNumberColours(dialog.marked());
}

void OptionsController::openTxtOptions(bool automatic)
{
    TxtOptionsFiles files(m_context.services.files, m_context.dataFolder);
    // automatic picks the automatic clean-up record, otherwise the current view's text options.
    TxtOptions& record = automatic ? m_autoClean : m_context.viewTxt;
    TxtOptionsEditor editor(automatic ? TxtOptionsEditor::Target::AutoClean : TxtOptionsEditor::Target::ViewTxt,
                            record,
                            files,
                            m_context.currentView());
    // Parented to the active modal widget, so it opens over the options dialog that called it; it
    // skips runDialog, so there is no Keep On Top pause.
    TxtOptionsDialog dialog(editor, QApplication::activeModalWidget());
    prepareForm(&dialog, FormStyle::Kind::Dialog, formStyleOf(m_context));
    dialog.exec();
}

void OptionsController::reinstallHotKey()
{
    // The old hook is removed before the install rule runs again, so the new key takes over.
    if (m_hotKeys) {
        m_hotKeys->remove();
        m_hotKeys->applyInstallRule();
    }
}

void OptionsController::setClipboardAreaVertical(bool vertical)
{
    // Painting stays off while letters are cleared and the area is relaid; letters are placed
    // again once painting is back on.
    m_grid.setUpdatesEnabled(false);
    m_grid.clearPasteLetters();
    m_views.setClipboardAreaVertical(vertical);
    m_grid.setUpdatesEnabled(true);
    m_grid.placePasteLetters();
}

void OptionsController::reorderClipboardArea()
{
    m_views.renumberClipboardArea(m_context.view.latestFirst != 0);
}

void OptionsController::placePreview()
{
    m_views.placePreviewWindow();
}

void OptionsController::applyKeyboardMethod(int method)
{
    m_grid.clearPasteLetters();
    const GridScroll scroll = m_grid.scrollState();
    ViewRecord& view = m_context.view;
    if (method == KeyboardMethod::LettersVertical) {
        // The block starts at the top left of what the window shows.
        view.vLetterColumn = static_cast<std::int16_t>(scroll.hScroll);
        // The row is clamped: a vScroll above HighestVerticalRow anchors the block at that row
        // instead.
        view.vLetterRow = static_cast<std::int16_t>(std::min(scroll.vScroll, LetterAnchors::HighestVerticalRow));
    }
    m_views.placePasteLetters();
    // Arrow keys bring back the marker at the view's stored cell and scroll so the keyboard aids
    // stay visible.
    if (method == KeyboardMethod::ArrowKeys) {
        m_grid.setMarkerCell(view.markerCell);
        m_grid.keepKeyboardAidsInView();
    }
}

void OptionsController::showCellNumbers(bool shown)
{
    m_grid.setKeyboardMethod(KeyboardMethod::ArrowKeys, shown);
}

void OptionsController::specialButtonsChanged()
{
    m_grid.setView(m_context.currentView(), m_context.view);
}

void OptionsController::saveView()
{
    m_views.saveLayoutIntoView();
}

void OptionsController::saveOptions()
{
    // A Settings object is made per call, and the whole options record is written.
    Settings(m_context.services.files, m_context.dataFolder).saveOptions(m_context.options);
}

void OptionsController::writeToOrdinaryViews(ViewField field)
{
    Settings(m_context.services.files, m_context.dataFolder)
        .writeFieldToOrdinaryViews(field, m_context.view, m_context.cellNumbers);
}

} // namespace corvane
