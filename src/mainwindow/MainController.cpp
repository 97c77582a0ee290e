/*
 * Drives the main window. It owns the window, tray icon, clip store, and the capture, restore,
 * paste and hot-key engines, and links grid signals, menu actions and timers to them. Start-up and
 * view changes run through runStartUp and applyView, which are handed this controller to build and
 * fill each part. Shared state lives in the AppContext: options, the current view record and the
 * services. Most changes are written straight back through Settings. The main window's watcher
 * timer drives periodic work through onWatcherTick, and the exit paths end in finish, which emits
 * finished once. Many methods dereference m_window or m_store and so need start-up to have created
 * them.
 */
#include "mainwindow/MainController.h"

#include "capture/ClipCapture.h"
#include "capture/ClipRestore.h"
#include "capture/ClipboardFormats.h"
#include "capture/ExcludeList.h"
#include "capture/HotKeyClipTable.h"
#include "capture/HotKeyHook.h"
#include "capture/KeySender.h"
#include "capture/MacroTable.h"
#include "capture/PasteEngine.h"
#include "capture/SpecialActions.h"
#include "capture/SpecialButtons.h"
#include "foundation/AppContext.h"
#include "foundation/Caption.h"
#include "foundation/ClipDataFile.h"
#include "foundation/ClipStore.h"
#include "foundation/Clock.h"
#include "foundation/DataFiles.h"
#include "foundation/PauseMs.h"
#include "foundation/PreviewFile.h"
#include "foundation/Settings.h"
#include "foundation/SingleInstance.h"
#include "mainwindow/CaptureForms.h"
#include "mainwindow/CellActions.h"
#include "mainwindow/CellGrid.h"
#include "mainwindow/GridDialogs.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/SmallForms.h"
#include "mainwindow/TrayIcon.h"
#include "mainwindow/Twips.h"
#include "platform/KeyboardPort.h"
#include "platform/ShellPort.h"
#include "safety/ClipDecryption.h"
#include "safety/DialogPasswordPrompts.h"
#include "safety/EncryptionSession.h"
#include "safety/IdleLogOff.h"
#include "texttools/ClipboardCleanUp.h"
#include "texttools/DateCodes.h"
#include "texttools/TextCleanUp.h"
#include "texttools/TxtOptionsFiles.h"

#include <QApplication>
#include <QFileInfo>
#include <QLayout>
#include <QScreen>
#include <QTimer>

namespace corvane {

namespace {
constexpr int ShutdownFormInset = 120; // twips inside the main window's corner and the screen's edge
}

MainController::MainController(AppContext& context,
                               SingleInstance& instance,
                               ClipboardPort& clipboard,
                               KeyboardPort& keyboard)
    : m_context(context)
    , m_instance(instance)
    , m_clipboard(clipboard)
    , m_keyboard(keyboard)
{
    connect(&m_instance, &SingleInstance::activationRequested, this, &MainController::bringToFront);
    constexpr int gridRefreshMs = 60;
    // Single-shot and restarted by each capture, so a burst of captures ends in one grid refresh
    // 60 ms after the last.
    m_gridRefresh.setSingleShot(true);
    m_gridRefresh.setInterval(gridRefreshMs);
    connect(&m_gridRefresh, &QTimer::timeout, this, [this] {
        if (m_window) {
            m_window->grid()->refresh();
        }
    });
}

MainController::~MainController()
{
    // The clipboard outlives this controller: it must not call into it afterwards.
    m_clipboard.setChangeHandler(nullptr);
}

StartUpResult MainController::start(const FolderEnvironment& environment)
{
    // Kept so restart can run start-up again with the same folders.
    m_environment = environment;
    // This controller serves as both of the callback objects runStartUp takes.
    return runStartUp(m_context, environment, m_instance, *this, *this);
}

void MainController::restart()
{
    // Deferred to the event loop, so the caller returns before the window, tray and engines it may
    // belong to are destroyed.
    QTimer::singleShot(0, this, [this] {
        m_context.restartFlag = true;
        if (m_tray) {
            m_tray->remove();
        }
        m_tray.reset();
        // The change handler is cleared before the watcher is destroyed, so a clipboard change in
        // between cannot reach a deleted watcher.
        m_clipboard.setChangeHandler(nullptr);
        m_watcher.reset();
        if (m_hotKeys) {
            m_hotKeys->remove();
        }
        m_hotKeys.reset();
        // Cell actions were built with references to the store and the dialogs, so they are
        // released before either.
        m_actions.reset();
        m_dialogs.reset();
        m_store.reset();
        if (m_window) {
            // Set before close so the window's close handling sees a restart running. The watcher
            // timer is stopped so no tick lands during the rebuild.
            m_window->closeState().restartRunning = true;
            m_window->watcherTimer().stop();
            m_window->close();
        }
        m_window.reset();
        // Start-up runs again with the environment kept by start.
        runStartUp(m_context, m_environment, m_instance, *this, *this);
    });
}

bool MainController::isTrayIconShown() const
{
    return m_tray && m_tray->isShown();
}

FormStyle MainController::formStyle() const
{
    // Shared by the forms this controller opens: list font, bold flag and screen scale.
    return {m_context.options.listFont(), m_context.options.boldFont != 0, m_context.screenScale};
}

void MainController::switchView(int viewIndex)
{
    // Out-of-range indexes, a missing window and the view already shown are all ignored.
    if (viewIndex < 0 || viewIndex >= ViewRecord::Count || !m_window || viewIndex == m_context.currentView()) {
        return;
    }
    CellGrid* grid = m_window->grid();
    grid->clearJumpEntry();
    // The hot-key labels are held by the grid, so they are written out before the macro view is
    // left.
    if (m_context.currentView() == ViewRecord::MacroView) {
        saveMacroLabels();
    }
    // Read by showKeyboardMarker while applyView runs.
    m_switchingView = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Must run before currentView changes: it stores the window rectangle and scroll state under
    // the view being left.
    saveGeometryIntoView();
    m_context.options.currentView = static_cast<std::uint8_t>(viewIndex);
    Settings(m_context.services.files, m_context.dataFolder).saveOptions(m_context.options);
    grid->clearPasteLetters();
    grid->hideCellButtons();
    // applyView is handed the context, whose current view now names the new one, and this
    // controller.
    applyView(m_context, *this);
    grid->keepKeyboardAidsInView();
    QApplication::restoreOverrideCursor();
    m_switchingView = false;
}

void MainController::switchSheet(int sheet)
{
    // Special views have no sheets. The sheet number is stored as given, without a range check.
    if (!m_window || !m_store || ViewRecord::isSpecialView(m_context.currentView())) {
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_context.view.sheet = static_cast<std::uint8_t>(sheet);
    m_context.options.currentSheet = static_cast<std::uint8_t>(sheet);
    Settings settings(m_context.services.files, m_context.dataFolder);
    settings.saveOptions(m_context.options);
    // Stores the scroll and keyboard-aid positions in the view record before the new sheet's cells
    // load.
    saveLayoutIntoView();
    loadSheet();
    m_window->grid()->placePasteLetters();
    QApplication::restoreOverrideCursor();
}

QString MainController::dataFileOf(CellRef cell) const
{
    // An empty path comes back for a missing store or an invalid cell.
    if (!m_store || !cell.isValid()) {
        return {};
    }
    // Clipboard-area cells live in their own place; library cells belong to the sheet the store
    // has loaded.
    const int place = cell.area == CellArea::Clipboard ? ClipPlace::ClipboardArea : m_store->model().sheet;
    return m_store->paths().files(place, cell.index).data;
}

void MainController::pasteCell(CellRef cell, bool control)
{
    const QString file = dataFileOf(cell);
    if (file.isEmpty() || !QFileInfo::exists(file) || !m_paste || !m_restore) {
        return;
    }
    PasteRequest request;
    // pasteMode 0 means direct paste, and Control flips it. Mode 0 without Control gives true,
    // mode 0 with Control gives false, and any other mode with Control gives true.
    request.directPaste = (m_context.options.pasteMode == 0) != control;
    // The watcher is paused while the clip goes back onto the clipboard and is pasted, so that
    // change is not handled as a new copy. It resumes afterwards.
    if (m_watcher) {
        m_watcher->stop();
    }
    if (m_restore->restore(file).result == RestoreResult::Restored) {
        m_paste->pasteIntoTarget(request);
    }
    if (m_watcher) {
        m_watcher->start();
    }
    // Applied even when the restore failed.
    m_paste->applyMinimizeRule();
}

void MainController::clipShow(int index)
{
    if (m_window) {
        m_window->grid()->hover({CellArea::Clipboard, index}, false);
    }
}

void MainController::libShow(int index)
{
    if (m_window) {
        m_window->grid()->hover({CellArea::Library, index}, false);
    }
}

// Turns grid cells into store places, each with the colour it shows. Invalid cells are dropped,
// and each index is used as given to read the model.
Selection MainController::selectionOf(const QList<CellRef>& cells) const
{
    Selection selection;
    if (!m_store) {
        return selection;
    }
    const SheetModel& model = m_store->model();
    for (const CellRef& cell : cells) {
        if (!cell.isValid()) {
            continue;
        }
        if (cell.area == CellArea::Clipboard) {
            const QRgb colour
                = model.clipboard[static_cast<std::size_t>(cell.index)].shownColour(SheetModel::ClipboardDefaultColour);
            // The clipboard area's own default colour becomes white in a sheet.
            selection.append({ClipPlace::ClipboardArea,
                              cell.index,
                              colour == SheetModel::ClipboardDefaultColour ? SheetModel::SheetDefaultColour : colour});
        } else {
            selection.append(
                {model.sheet,
                 cell.index,
                 model.library[static_cast<std::size_t>(cell.index)].shownColour(SheetModel::SheetDefaultColour)});
        }
    }
    return selection;
}

Selection MainController::editTargets() const
{
    // Dereferences the window, so callers need it to exist.
    const CellGrid* grid = m_window->grid();
    QList<CellRef> cells;
    const CellSelection& selected = grid->selection();
    // A grid selection wins. Without one, only arrow-key mode falls back to the marker cell, and
    // only when that cell holds a clip.
    if (!selected.isEmpty()) {
        for (const int index : selected.indexes()) {
            cells.append({selected.area(), index});
        }
    } else if (grid->keyboardMethod() == KeyboardMethod::ArrowKeys) {
        const auto marker = grid->cellMap().cellAt(grid->markerCell());
        if (marker && !grid->isEmptyCell(*marker)) {
            cells.append(*marker);
        }
    }
    return selectionOf(cells);
}

void MainController::runEditCommand(EditCommand command)
{
    if (!m_window || !m_actions || !m_store) {
        return;
    }
    CellGrid* grid = m_window->grid();
    const int sheet = m_store->model().sheet;
    // In a ring sheet, cut and paste are skipped here; copy still runs.
    const bool ring = ClipPlace::isRing(sheet);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    switch (command) {
    case EditCommand::Cut:
        if (!ring) {
            m_actions->cut(editTargets());
        }
        break;
    case EditCommand::Copy:
        m_actions->copy(editTargets());
        break;
    case EditCommand::Paste: {
        const auto marker = grid->cellMap().cellAt(grid->markerCell());
        // Paste only goes into an empty library cell under the arrow-key marker.
        if (!ring && grid->keyboardMethod() == KeyboardMethod::ArrowKeys && marker && marker->area == CellArea::Library
            && grid->isEmptyCell(*marker)) {
            // The wait cursor is lifted while paste and delete run, and set again afterwards.
            QApplication::restoreOverrideCursor();
            m_actions->paste(marker->index);
            QApplication::setOverrideCursor(Qt::WaitCursor);
        }
        break;
    }
    case EditCommand::Delete: {
        const Selection targets = editTargets();
        QApplication::restoreOverrideCursor();
        m_actions->remove(targets);
        QApplication::setOverrideCursor(Qt::WaitCursor);
        break;
    }
    }
    // Every command ends by clearing the selection and reloading the sheet, even when nothing ran.
    grid->selection().clear();
    reloadCells();
    QApplication::restoreOverrideCursor();
}

void MainController::onDrop(const QList<CellRef>& dragged, bool move, int target)
{
    if (!m_actions) {
        return;
    }
    // The grid is reloaded only when the drop reports a change.
    if (m_actions->drop(selectionOf(dragged), move, target)) {
        reloadCells();
    }
}

void MainController::onButton(CellButton button, Qt::MouseButton mouseButton, CellRef cell)
{
    if (!m_paste || !cell.isValid()) {
        return;
    }
    const QString file = dataFileOf(cell);
    // The text is read once and shared by the special-button choice and the Open and Run buttons.
    // A missing file gives empty text.
    const QString text = QFileInfo::exists(file) ? readClipText(m_context.services.files.read(file)) : QString();
    const SpecialButtonChoice choice = chooseSpecialButtons(text, m_context.view);
    const auto minimizeAfter = [this] { m_paste->applyMinimizeRule(); };
    QApplication::setOverrideCursor(Qt::WaitCursor);
    switch (button) {
    case CellButton::Txt:
        m_paste->transformPaste(TransformKind::PlainText, file);
        break;
    case CellButton::Uc:
        m_paste->transformPaste(TransformKind::UpperCase, file);
        break;
    case CellButton::Lc:
        m_paste->transformPaste(TransformKind::LowerCase, file);
        break;
    case CellButton::Dos:
        m_paste->transformPaste(TransformKind::Dos, file);
        break;
    case CellButton::FF:
        // A left click runs a form-fill paste whose callback restores the clip and pastes it. Any
        // other mouse button calls formFillSkip instead.
        if (mouseButton == Qt::LeftButton) {
            m_paste->formFillPaste([this, file](const PasteRequest& request) {
                m_restore->restore(file);
                return m_paste->pasteIntoTarget(request);
            });
            minimizeAfter();
        } else {
            m_paste->formFillSkip();
        }
        break;
    case CellButton::Net:
        // The link, mail and phone values come from the choice computed from the clip text.
        m_specialActions->openUrl(choice.url.trimmed());
        minimizeAfter();
        break;
    case CellButton::Eml:
        m_specialActions->sendMail(choice.emailAddress);
        minimizeAfter();
        break;
    case CellButton::Dial:
        m_specialActions->dialNumber(choice.phone);
        minimizeAfter();
        break;
    case CellButton::Open:
        m_specialActions->openLocation(text);
        minimizeAfter();
        break;
    case CellButton::Run:
        m_specialActions->runCommand(text);
        minimizeAfter();
        break;
    case CellButton::Pic1:
    case CellButton::Pic2:
    case CellButton::Pic3:
    case CellButton::Pic4: {
        // The picture option is set from the button's distance to Pic1, plus one, just for this
        // paste, then put back. For example, Pic3 sets 3.
        const std::uint8_t kept = m_context.options.picturePasteOption;
        m_context.options.picturePasteOption
            = static_cast<std::uint8_t>(static_cast<int>(button) - static_cast<int>(CellButton::Pic1) + 1);
        // As in pasteCell, the watcher is off while the clip is restored and pasted.
        if (m_watcher) {
            m_watcher->stop();
        }
        m_restore->restore(file);
        m_paste->pasteIntoTarget({true, false});
        m_context.options.picturePasteOption = kept;
        if (m_watcher) {
            m_watcher->start();
        }
        minimizeAfter();
        break;
    }
    }
    QApplication::restoreOverrideCursor();
}

void MainController::toggleButtonSize()
{
    CellGrid* grid = m_window->grid();
    // The stored flag follows the grid: one-letter buttons are saved as largeButtons 1, otherwise
    // 0.
    grid->setOneLetterButtons(!grid->oneLetterButtons());
    m_context.options.largeButtons = grid->oneLetterButtons() ? 1 : 0;
    Settings(m_context.services.files, m_context.dataFolder).saveOptions(m_context.options);
}

void MainController::loadMacroLabels()
{
    // There is one empty label per hot-key slot, so slots without a macro show blank.
    QStringList labels;
    for (int i = 0; i < CellGrid::HotKeyLabelCount; ++i) {
        labels.append(QString());
    }
    const QString path = macroFilePath(m_context.dataFolder);
    if (QFileInfo::exists(path)) {
        for (const MacroRecord& record : decodeMacroRecords(m_context.services.files.read(path))) {
            // Records whose label falls outside the slots are ignored. A later record for the same
            // slot replaces an earlier one.
            if (record.label >= 0 && record.label < labels.size()) {
                labels[record.label] = record.abbreviation;
            }
        }
    }
    m_window->grid()->setHotKeyLabels(labels);
}

void MainController::saveMacroLabels()
{
    if (!m_window || !m_store) {
        return;
    }
    const QStringList labels = m_window->grid()->hotKeyLabels();
    const SheetModel& model = m_store->model();
    // saveMacros gets two lookups. One gives the label for a slot, with value returning empty text
    // past the end. The other says whether a cell counts as occupied, which is true only on the
    // macro sheet and within the library range.
    saveMacros(
        m_context.services.files,
        m_context.dataFolder,
        [&labels](int label) { return labels.value(label); },
        [&model](int cell) {
            return model.sheet == ClipPlace::MacroSheet && cell >= 0 && cell < SheetModel::LibraryCells
                && model.library[static_cast<std::size_t>(cell)].occupied;
        });
}

void MainController::reloadCells()
{
    if (!m_store || !m_window) {
        return;
    }
    // Re-reads the current sheet before redrawing, so the grid reflects what the actions changed.
    m_store->loadSheet(m_context.options.currentSheet);
    m_window->grid()->refresh();
}

void MainController::showOffLabels()
{
    if (m_window) {
        m_window->grid()->setOffLabels(m_context.options.captureOff != 0, m_context.options.historyOff != 0);
    }
}

void MainController::connectGrid()
{
    CellGrid* grid = m_window->grid();
    // Cells keep their design size on denser screens: the screen scale enlarges them.
    const double scale = m_context.screenScale > 0 ? m_context.screenScale : 1.0;
    // Dividing the twips per pixel enlarges cells. At 15 twips per pixel and scale 1.5 the grid
    // works with 10, so a 1440-twip cell is 144 pixels instead of 96. A zero or negative scale
    // counts as 1.
    grid->setTwips({m_context.metrics.twipsPerPixelX / scale, m_context.metrics.twipsPerPixelY / scale});
    grid->setOneLetterButtons(m_context.options.largeButtons == 1);
    grid->setLastUsedPointerEnabled(m_context.options.lastUsedPointer != 0);
    grid->setBookmarkPointerEnabled(m_context.options.bookmarkPointer != 0);
    // The grid calls this query for a cell's content. A preview that is a picture marks the clip
    // as a picture. Otherwise the text comes from the data file, or is NoClip when there is no
    // file.
    grid->setClipQuery([this](CellRef cell) {
        CellGrid::ClipQuery query;
        if (!m_store || !cell.isValid()) {
            return query;
        }
        const int place = cell.area == CellArea::Clipboard ? ClipPlace::ClipboardArea : m_store->model().sheet;
        const ClipFiles files = m_store->paths().files(place, cell.index);
        DataFiles& data = m_context.services.files;
        query.clip.picture = QFileInfo::exists(files.preview) && PreviewFile::isPicture(data.read(files.preview));
        if (!query.clip.picture) {
            query.clip.text = QFileInfo::exists(files.data) ? readClipText(data.read(files.data)) : PreviewFile::NoClip;
        }
        const QString text = query.clip.text;
        // The special-button choice is computed only when the grid calls choice, on a copy of the
        // text.
        query.choice = [this, text] { return chooseSpecialButtons(text, m_context.view); };
        return query;
    });
    connect(grid, &CellGrid::pasteRequested, this, &MainController::pasteCell);
    connect(grid, &CellGrid::dropRequested, this, &MainController::onDrop);
    connect(grid, &CellGrid::buttonClicked, this, &MainController::onButton);
    connect(grid, &CellGrid::sizeButtonsRequested, this, &MainController::toggleButtonSize);
    connect(grid, &CellGrid::sheetRequested, this, &MainController::switchSheet);
    connect(grid, &CellGrid::minimizeRequested, m_window.get(), &QWidget::showMinimized);
    connect(grid, &CellGrid::closeRequested, m_window.get(), &QWidget::close);
    connect(grid, &CellGrid::scrolled, this, [this] { m_viewMoved = true; });
    connect(grid, &CellGrid::offLabelClicked, this, [this](bool history) {
        // Clicking the history label while capture is on only clears historyOff. Any other click
        // turns capture back on through setCaptureOff, which also saves options.
        if (history && m_context.options.captureOff == 0) {
            m_context.options.historyOff = 0;
            Settings(m_context.services.files, m_context.dataFolder).saveOptions(m_context.options);
        } else {
            setCaptureOff(false);
        }
        showOffLabels();
    });
    connect(m_window.get(), &MainWindow::editRequested, this, &MainController::runEditCommand);
    connect(m_window.get(), &MainWindow::menuUsed, grid, &CellGrid::noteMenuUsed);
    // Cut and delete need targets outside a ring sheet, and copy needs targets. Paste needs the
    // arrow-key marker on an empty library cell outside a ring sheet, plus cell actions that can
    // paste.
    m_window->setEditEnabler([this](QAction* cut, QAction* copy, QAction* paste, QAction* del) {
        const CellGrid* shown = m_window->grid();
        const bool ring = m_store && ClipPlace::isRing(m_store->model().sheet);
        const bool targets = !editTargets().isEmpty();
        const auto marker = shown->cellMap().cellAt(shown->markerCell());
        const bool markerOnFreeCell = shown->keyboardMethod() == KeyboardMethod::ArrowKeys && marker
            && marker->area == CellArea::Library && shown->isEmptyCell(*marker);
        cut->setEnabled(targets && !ring);
        copy->setEnabled(targets);
        del->setEnabled(targets && !ring);
        paste->setEnabled(!ring && markerOnFreeCell && m_actions && m_actions->canPaste());
    });
    // Created last. loadSheet builds the cell actions only once these dialogs exist.
    m_dialogs = std::make_unique<GridDialogs>(m_window.get(), grid, m_context.productName);
}

void MainController::refreshCaption()
{
    if (!m_window) {
        return;
    }
    // The clock's current time and the locale are passed in. The watcher host calls this again
    // through its refreshCaption callback.
    m_window->setWindowTitle(mainCaption(m_context.currentView(),
                                         m_context.options.currentSheet,
                                         m_context.sheetNames,
                                         m_context.productName,
                                         m_context.services.clock.now(),
                                         QLocale()));
}

void MainController::bringToFront()
{
    if (!m_window) {
        return;
    }
    m_window->showNormal();
    m_window->raise();
    m_window->activateWindow();
    // Qt's raise and activate are followed by the platform call on the native window id.
    m_context.services.platform.windows.bringToFront(static_cast<WindowId>(m_window->winId()));
}

void MainController::exitFromViewMenu()
{
    finish();
}

void MainController::exitFromTrayMenu()
{
    if (m_tray) {
        m_tray->remove();
    }
    // Exit is not immediate: the flag stays in the shared context. onWatcherTick calls finish on a
    // tick when there is no watcher, and the watcher itself was given the same context.
    m_context.trayExitRequested = true;
}

void MainController::endSession()
{
    if (m_window) {
        // Set before finish runs.
        m_window->setSessionEnding();
    }
    finish();
}

void MainController::removeSystemHooks()
{
    if (m_tray) {
        m_tray->remove();
    }
    if (m_hotKeys) {
        m_hotKeys->remove();
    }
}

void MainController::activateFromHotKey()
{
    if (!m_window) {
        return;
    }
    // The activation key toggles: a main window in front goes away, else it comes forward.
    if (!m_window->isMinimized() && m_window->isActiveWindow()) {
        m_window->showMinimized();
        return;
    }
    bringToFront();
}

void MainController::finish()
{
    // Several paths reach finish (the exit menu, window close, the watcher host); this flag lets
    // only the first one act.
    if (m_finished) {
        return;
    }
    m_finished = true;
    QCoreApplication::processEvents();
    removeSystemHooks();
    if (m_window) {
        // The timer stops first so no tick runs during the final save, which goes under the
        // current view.
        m_window->watcherTimer().stop();
        saveGeometryIntoView();
    }
    emit finished();
}

void MainController::onWatcherTick()
{
    // A scroll only sets m_viewMoved. The keyboard aids are put back in view once on the next
    // tick, however many scrolls came in between.
    if (m_viewMoved && m_window) {
        m_viewMoved = false;
        m_window->grid()->keepKeyboardAidsInView();
    }
    if (m_watcher) {
        m_watcher->tick();
    } else if (m_context.trayExitRequested) {
        finish();
    }
}

void MainController::createCaptureEngine()
{
    // The formats, store and exclusion list must already exist: they are dereferenced while the
    // engines are built.
    CaptureHooks hooks;
    // Reports whether C or X is held, the letters of the copy and cut shortcuts.
    hooks.copyKeyDown = [this] { return m_keyboard.isKeyDown('C') || m_keyboard.isKeyDown('X'); };
    hooks.showReminder = [this] { showReminder(); };
    hooks.playCaptureSound = [this] {
        m_context.services.platform.shell.playSound(m_context.applicationPath + QStringLiteral("ping.wav"));
    };
    hooks.formatTooLarge = [this](const QString& name) {
        if (m_window) {
            m_window->showNotice(QStringLiteral("The clipboard format %1 was too large to keep; the clip was taken "
                                                "without it.")
                                     .arg(name));
        }
    };
    hooks.nothingReadable = [this] {
        if (m_window) {
            m_window->showNotice(QStringLiteral("The clipboard changed, but nothing on it could be read; no clip was "
                                                "taken."));
        }
    };
    hooks.autoClean = [this] { autoCleanClipboard(); };
    m_capture = std::make_unique<ClipCapture>(m_clipboard,
                                              *m_formats,
                                              *m_store,
                                              m_context.services.files,
                                              m_context.options,
                                              *m_exclude,
                                              m_context.profileFolder,
                                              hooks);

    m_encryption = std::make_unique<EncryptionSession>(m_context.services.files, m_context.dataFolder);
    m_passwordPrompts = std::make_unique<DialogPasswordPrompts>(*m_encryption,
                                                                m_context.services.platform.shell,
                                                                m_context.services.messages,
                                                                m_context.productName,
                                                                m_window.get());
    m_idleLogOff = std::make_unique<IdleLogOff>(m_context.options, m_context.services.platform.windows, *m_encryption);

    RestoreHooks restoreHooks;
    restoreHooks.expandDateCodes
        = [this](const QString& text) { return expandDateCodes(text, m_context.services.clock.now(), QLocale()); };
    restoreHooks.autoClean = [this] { autoCleanClipboard(); };
    restoreHooks.decrypt = [this](const QString& cipherText) -> std::optional<QString> {
        // The encrypted marker is put back in front of the cipher text before it is opened. An
        // unusable result gives nullopt, so nothing is restored as plain text.
        const ClipTextForUse text = ClipDecryption::openForUse((ClipRestore::EncryptedMarker + cipherText).toUtf8(),
                                                               *m_encryption,
                                                               *m_passwordPrompts,
                                                               m_context.services.messages);
        if (!text.usable()) {
            return std::nullopt;
        }
        return QString::fromUtf8(text.text);
    };
    restoreHooks.saveOptions
        = [this] { Settings(m_context.services.files, m_context.dataFolder).saveOptions(m_context.options); };
    m_restore = std::make_unique<ClipRestore>(m_clipboard,
                                              *m_formats,
                                              m_context.services.files,
                                              m_context.options,
                                              m_context.dataFolder,
                                              m_context.profileFolder,
                                              restoreHooks);

    m_keySender = std::make_unique<KeySender>(m_keyboard, [](int milliseconds) { pauseMs(milliseconds); });
    PasteEngine::Hooks pasteHooks;
    // A failed restore reports Busy; otherwise the restored clip is pasted.
    pasteHooks.restoreClip = [this](const QString& dataFile, const PasteRequest& request) {
        const RestoreOutcome outcome = m_restore->restore(dataFile);
        if (outcome.result != RestoreResult::Restored) {
            return PasteOutcome::Busy;
        }
        return m_paste->pasteIntoTarget(request);
    };
    pasteHooks.setWatcherRunning = [this](bool running) {
        if (m_watcher) {
            running ? m_watcher->start() : m_watcher->stop();
        }
    };
    pasteHooks.setBusyPointer = [](bool busy) {
        busy ? QApplication::setOverrideCursor(Qt::WaitCursor) : QApplication::restoreOverrideCursor();
    };
    pasteHooks.minimizeMainWindow = [this] {
        if (m_window) {
            m_window->showMinimized();
        }
    };
    pasteHooks.markClipboard = [this] { m_formats->markClipboard(); };
    pasteHooks.cleanUpText = [this](const QString& text) { return applyTxtOptions(text, m_context.viewTxt); };
    m_paste = std::make_unique<PasteEngine>(m_context, *m_keySender, m_clipboard, pasteHooks);
    m_specialActions = std::make_unique<SpecialActions>(m_context.services.platform.shell, m_context.services.messages);

    WatcherHost host;
    // The watcher reaches back into this controller only through these callbacks.
    host.autoLogOff = [this] { m_idleLogOff->checkIdleLogOff(); };
    host.endProgram = [this] { finish(); };
    host.saveLayout = [this] { saveGeometryIntoView(); };
    host.refreshCaption = [this] { refreshCaption(); };
    host.captured = [this](CaptureResult result) {
        // A burst of copies redraws the grid once, after it, so the next copy is never kept waiting.
        if (result == CaptureResult::Captured) {
            m_gridRefresh.start();
        }
    };
    host.reportLocked = [this](const ClipboardOwner& owner) { return reportLocked(owner); };
    m_watcher = std::make_unique<ClipboardWatcher>(m_context, m_clipboard, *m_capture, m_context.services.clock, host);
    // Installed last, once the watcher exists. The destructor and restart clear it again.
    m_clipboard.setChangeHandler([this] {
        if (m_watcher) {
            m_watcher->clipboardChanged();
        }
    });
}

void MainController::autoCleanClipboard()
{
    // Only while "strip everything but plain text" is on.
    if (m_autoClean.autoStrip != -1 || !m_formats) {
        return;
    }
    CleanUpClipboardHooks hooks;
    hooks.pause = [](int milliseconds) { pauseMs(milliseconds); };
    // Passes the marker id of the registered formats along with the loaded clean-up options.
    corvane::autoCleanClipboard(m_clipboard, m_formats->markerId(), m_autoClean, hooks);
}

void MainController::showReminder()
{
    RemindForm form(m_context.productName, formStyle(), m_window.get());
    centreOnScreenOf(&form, m_window.get());
    m_context.services.platform.shell.playAlertSound();
    // GoToClipboard brings the window forward, and TurnOffReminder saves noFullReminder as 1. Any
    // other result does nothing.
    switch (form.exec()) {
    case RemindForm::GoToClipboard:
        bringToFront();
        break;
    case RemindForm::TurnOffReminder:
        m_context.options.noFullReminder = 1;
        Settings(m_context.services.files, m_context.dataFolder).saveOptions(m_context.options);
        break;
    default:
        break;
    }
}

LockedChoice MainController::reportLocked(const ClipboardOwner& owner)
{
    ReporterForm form(m_context.productName, owner, formStyle(), m_window.get());
    centreOnScreenOf(&form, m_window.get());
    m_context.services.platform.shell.playAlertSound();
    // Blocks until the form closes; its choice goes back to the watcher.
    form.exec();
    return form.choice();
}

void MainController::setCaptureOff(bool off)
{
    // Stored as -1 for off and 0 for on, and written out at once.
    m_context.options.captureOff = off ? -1 : 0;
    Settings(m_context.services.files, m_context.dataFolder).saveOptions(m_context.options);
    if (m_window) {
        m_window->setCaptureOffChecked(off);
    }
    showOffLabels();
    if (!off && m_formats) {
        // What was copied while capturing was off is never taken.
        m_formats->markClipboard();
    }
}

void MainController::editExcludedPrograms()
{
    if (!m_exclude || !m_window) {
        return;
    }
    if (m_watcher) {
        // The watcher stays stopped while the modal form is open.
        m_watcher->stop();
    }
    ExcludeForm form(m_context.productName, m_exclude->text(), formStyle(), m_window.get());
    form.move(m_window->pos());
    // Only an accepted form saves the list; the menu check is refreshed either way.
    if (form.exec() == QDialog::Accepted) {
        m_exclude->save(m_context.services.files, m_context.dataFolder, form.text());
    }
    m_window->setExcludeChecked(!m_exclude->isEmpty());
    if (m_watcher) {
        m_watcher->start();
    }
}

void MainController::saveGeometryIntoView()
{
    // Only a normal, visible window is stored, so a minimised or maximised state never replaces
    // the saved rectangle.
    if (!m_window || m_window->isMinimized() || m_window->isMaximized() || !m_window->isVisible()) {
        return;
    }
    const Twips twips {m_context.metrics.twipsPerPixelX, m_context.metrics.twipsPerPixelY};
    // Pixels are converted to twips before they go into the view record.
    const QRect rect = twips.fromPixels(QRect(m_window->pos(), m_window->size()));
    m_context.view.winTop = rect.y();
    m_context.view.winLeft = rect.x();
    m_context.view.winHeight = rect.height();
    m_context.view.winWidth = rect.width();
    saveLayoutIntoView();
}

void MainController::saveLayoutIntoView()
{
    if (m_window) {
        const CellGrid* grid = m_window->grid();
        const GridScroll scroll = grid->scrollState();
        // Every field is narrowed to 16 bits for the view record. Without a window, only the save
        // below runs.
        m_context.view.hScrollPos = static_cast<std::int16_t>(scroll.hScroll);
        m_context.view.vScrollPos = static_cast<std::int16_t>(scroll.vScroll);
        LetterAnchors anchors = m_window->grid()->letterAnchors();
        m_context.view.vLetterRow = static_cast<std::int16_t>(anchors.vLetterRow);
        m_context.view.vLetterColumn = static_cast<std::int16_t>(anchors.vLetterColumn);
        m_context.view.hLetterRow = static_cast<std::int16_t>(anchors.hLetterRow);
        m_context.view.hLetterColumn = static_cast<std::int16_t>(anchors.hLetterColumn);
        m_context.view.markerCell = static_cast<std::int16_t>(grid->markerCell());
    }
    // Written under currentView(), so this must run before the current view changes.
    Settings(m_context.services.files, m_context.dataFolder)
        .saveView(m_context.currentView(), m_context.view, m_context.cellNumbers);
}

bool MainController::askShutdown()
{
    // Stay-on-top is dropped while the form is open. show is called after each flag change because
    // changing a Qt widget's window flags hides it.
    const bool wasOnTop = m_window->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
    if (wasOnTop) {
        m_window->setWindowFlag(Qt::WindowStaysOnTopHint, false);
        m_window->show();
    }
    ShutdownForm form(m_context.productName, formStyle(), m_window.get());
    form.adjustSize();
    const Twips twips {m_context.metrics.twipsPerPixelX, m_context.metrics.twipsPerPixelY};
    // The form sits inset from the main window's top-right corner, then is clamped into the screen
    // shrunk by the same inset. At 15 twips per pixel the inset is 8 pixels.
    const int inset = twips.toPixelsX(ShutdownFormInset);
    const QRect frame = m_window->frameGeometry();
    QPoint position(frame.right() - inset - form.width(), frame.top() + inset);
    if (QScreen* screen = m_window->screen()) {
        const QRect area = screen->geometry().adjusted(inset, inset, -inset, -inset);
        // std::max keeps each clamp's upper bound at or above its lower bound, as clamp requires,
        // when the form is larger than the area. The form then sits at the area's left or top
        // edge.
        position.setX(std::clamp(position.x(), area.left(), std::max(area.left(), area.right() - form.width())));
        position.setY(std::clamp(position.y(), area.top(), std::max(area.top(), area.bottom() - form.height())));
    }
    form.move(position);
    m_context.services.platform.shell.playAlertSound();
    const bool proceed = form.exec() == QDialog::Accepted;
    if (wasOnTop) {
        m_window->setWindowFlag(Qt::WindowStaysOnTopHint, true);
        m_window->show();
    }
    // Proceeding removes the tray icon before the exit goes ahead.
    if (proceed && m_tray) {
        m_tray->remove();
    }
    return proceed;
}

void MainController::showNotU3()
{
    NotU3Form form(formStyle());
    centreOnScreenOf(&form, nullptr);
    m_context.services.platform.shell.playAlertSound();
    form.exec();
}

void MainController::resetSelection(bool restart)
{
    Q_UNUSED(restart);
}

void MainController::createMainWindow()
{
    m_window = std::make_unique<MainWindow>();
    m_window->setWindowIcon(TrayIcon::programIcon());
    prepareForm(m_window.get(), FormStyle::Kind::MainWindow, formStyle());
    connect(m_window.get(), &MainWindow::viewRequested, this, &MainController::switchView);
    connect(m_window.get(), &MainWindow::exitRequested, this, &MainController::exitFromViewMenu);
    // Closing the window leads to finish, the same end as the exit menu.
    connect(m_window.get(), &MainWindow::closeProceeding, this, &MainController::finish);
    connect(m_window.get(), &MainWindow::geometryChanged, this, &MainController::saveGeometryIntoView);
    connect(m_window.get(), &MainWindow::shutdownQuestionRequested, this, [this](bool& proceed) {
        proceed = askShutdown();
    });
    // The window's watcher timer drives onWatcherTick.
    connect(&m_window->watcherTimer(), &QTimer::timeout, this, &MainController::onWatcherTick);
    connect(m_window.get(), &MainWindow::captureOffToggled, this, &MainController::setCaptureOff);
    connect(m_window.get(), &MainWindow::excludeRequested, this, &MainController::editExcludedPrograms);
    m_window->setCaptureOffChecked(m_context.options.captureOff != 0);
    // Needs the window made above, and creates the dialogs that loadSheet later depends on.
    connectGrid();
    CloseState& state = m_window->closeState();
    // closeToTray is on only when the option is -1.
    state.closeToTray = m_context.options.closeToTray == -1;
    refreshCaption();
}

void MainController::loadCleanUpOptions()
{
    // The current settings are passed in, and the result replaces them.
    m_autoClean = TxtOptionsFiles(m_context.services.files, m_context.dataFolder).loadAutoClean(m_autoClean);
}

void MainController::loadExcludedPrograms()
{
    m_exclude = std::make_unique<ExcludeList>(ExcludeList::load(m_context.services.files, m_context.dataFolder));
    // Dereferences the window, which must already exist.
    m_window->setExcludeChecked(!m_exclude->isEmpty());
}

void MainController::prepareTrayIcon()
{
    m_tray = std::make_unique<TrayIcon>();
    m_tray->prepare();
    connect(m_tray.get(), &TrayIcon::activated, this, &MainController::bringToFront);
    connect(m_tray.get(), &TrayIcon::exitRequested, this, &MainController::exitFromTrayMenu);
    // The size is taken in twips, centred on the screen, and converted back to pixels; only the
    // current view is then saved.
    connect(m_tray.get(), &TrayIcon::resetCurrentViewPositionRequested, this, [this] {
        const Twips twips {m_context.metrics.twipsPerPixelX, m_context.metrics.twipsPerPixelY};
        const QSize size(twips.fromPixelsX(m_window->width()), twips.fromPixelsY(m_window->height()));
        const QPoint topLeft = centredOnScreen(m_context.screen, size);
        m_window->move(twips.toPixelsX(topLeft.x()), twips.toPixelsY(topLeft.y()));
        saveGeometryIntoView();
    });
    // Writes the centred position to every view's record, then updates the loaded view's top and
    // left to match.
    connect(m_tray.get(), &TrayIcon::resetAllViewPositionsRequested, this, [this] {
        const Twips twips {m_context.metrics.twipsPerPixelX, m_context.metrics.twipsPerPixelY};
        const QSize size(twips.fromPixelsX(m_window->width()), twips.fromPixelsY(m_window->height()));
        const QPoint topLeft = centredOnScreen(m_context.screen, size);
        m_window->move(twips.toPixelsX(topLeft.x()), twips.toPixelsY(topLeft.y()));
        Settings(m_context.services.files, m_context.dataFolder).writePositionToAllViews(topLeft, size);
        m_context.view.winTop = topLeft.y();
        m_context.view.winLeft = topLeft.x();
    });
}

void MainController::createKeyboardAids() { }

void MainController::loadSheet()
{
    // The store is made once and kept across sheet changes.
    if (!m_store) {
        m_store = std::make_unique<ClipStore>(m_context.services.files,
                                              m_context.dataFolder,
                                              m_context.defaultDataFolder,
                                              m_context.options);
    }
    m_store->loadSheet(m_context.options.currentSheet);
    // Cell actions are made only once both the store and the grid dialogs exist.
    if (!m_actions && m_dialogs) {
        m_actions = std::make_unique<CellActions>(*m_store, *m_dialogs, m_context.options);
    }
    CellGrid* grid = m_window->grid();
    // Hover and selection refer to the previous sheet's cells, so they are cleared before the
    // model is swapped.
    grid->clearHover();
    grid->selection().clear();
    grid->setModel(&m_store->model());
    showOffLabels();
    const int sheet = m_context.options.currentSheet;
    // The edit menus are off on the hot-key and macro sheets.
    m_window->setEditMenusEnabled(sheet != ClipPlace::HotKeySheet && sheet != ClipPlace::MacroSheet);
    refreshCaption();
}

void MainController::registerClipboardFormats()
{
    m_formats = std::make_unique<ClipboardFormats>(m_clipboard, editionCode(m_context.edition));
    m_formats->registerFormats();
    // Whatever is on the clipboard at start-up counts as already seen.
    m_formats->markClipboard();
    // The capture engine needs the formats just registered, so it is built here.
    createCaptureEngine();
}

void MainController::placePreviewContents() { }

void MainController::installHotKeys()
{
    // Without the low-level hook family the hot-key clips view has no menu entry.
    m_window->setViewMenuEntryVisible(ViewRecord::HotKeyView, m_context.system.platformClass == 2);
    // Nothing happens without global keys or a key sender, and a second call does not install the
    // hook again.
    if (!m_globalKeys || !m_keySender || m_hotKeys) {
        return;
    }
    HotKeyHook::Hooks hooks;
    hooks.restoreClip = [this](const QString& dataFile, const PasteRequest& request) {
        if (m_restore->restore(dataFile).result != RestoreResult::Restored) {
            return PasteOutcome::Busy;
        }
        return m_paste->pasteIntoTarget(request);
    };
    hooks.raiseOpenOwnWindow = [] { return false; };
    hooks.activateMainWindow = [this] { activateFromHotKey(); };
    hooks.playCaptureSound = [this] {
        m_context.services.platform.shell.playSound(m_context.applicationPath + QStringLiteral("ping.wav"));
    };
    m_hotKeys = std::make_unique<HotKeyHook>(m_context, *m_globalKeys, *m_keySender, hooks);
}

void MainController::addTrayIcon()
{
    m_tray->add();
    // Where no tray exists the task bar is the only way back to a minimised window.
    const bool inTaskbar = m_context.options.showInTaskbar != 0 || !m_tray->isShown();
    // Qt::Tool keeps the window off the task bar. It is set only when the task-bar option is off
    // and the tray icon shows.
    m_window->setWindowFlag(Qt::Tool, !inTaskbar);
}

void MainController::minimizeMainWindow()
{
    m_window->showMinimized();
}

void MainController::showMainWindow()
{
    // A minimised window is left minimised; the watcher timer starts either way.
    if (!m_window->isMinimized()) {
        m_window->show();
    }
    m_window->watcherTimer().start();
    refreshCaption();
}

void MainController::startPlanner(int plannerStart)
{
    Q_UNUSED(plannerStart);
}

void MainController::showWelcome()
{
    NewUserForm form(m_context.productName, formStyle(), m_window.get());
    centreOnScreenOf(&form, m_window.get());
    connect(&form, &NewUserForm::quickStartRequested, this, [this] {
        m_context.services.platform.shell.openPath(m_context.applicationPath + QStringLiteral("Help/2.htm"));
    });
    m_context.services.platform.shell.playAlertSound();
    form.exec();
}

void MainController::suspendDrawing()
{
    m_window->setUpdatesEnabled(false);
}

void MainController::resumeDrawing()
{
    m_window->setUpdatesEnabled(true);
}

void MainController::updateCaption()
{
    refreshCaption();
}

void MainController::setClipboardAreaVertical(bool vertical)
{
    m_window->grid()->setLayoutVertical(vertical);
}

void MainController::rebuildKeyTables()
{
    if (!m_hotKeys || !m_store) {
        return;
    }
    const ClipPaths& paths = m_store->paths();
    // A hot-key cell counts when its data file exists on the hot-key sheet.
    const QList<HotKeyClip> clips = buildHotKeyClipTable(
        [&paths](int cell) { return QFileInfo::exists(paths.files(ClipPlace::HotKeySheet, cell).data); },
        m_context.currentView());
    // Macros for the current view are loaded alongside the clips, then the install rule is
    // applied.
    m_hotKeys->setTables(clips, loadMacros(m_context.services.files, m_context.dataFolder, m_context.currentView()));
    m_hotKeys->applyInstallRule();
}

void MainController::placePasteLetters()
{
    CellGrid* grid = m_window->grid();
    const ViewRecord& view = m_context.view;
    grid->setView(m_context.currentView(), view);
    if (m_context.currentView() == ViewRecord::MacroView) {
        loadMacroLabels();
    }
    grid->clearPasteLetters();
    grid->setKeyboardMethod(view.keyboardMethod, m_context.cellNumbers);
    // The anchors are copied from the view record before the letters are placed.
    LetterAnchors& anchors = grid->letterAnchors();
    anchors.vLetterRow = view.vLetterRow;
    anchors.vLetterColumn = view.vLetterColumn;
    anchors.hLetterRow = view.hLetterRow;
    anchors.hLetterColumn = view.hLetterColumn;
    // If placement fails with the stored anchors, they are reset for the keyboard method and the
    // current scroll, and placement is tried once more.
    if (!grid->placePasteLetters()) {
        resetLetterAnchor(view.keyboardMethod, anchors, grid->scrollState());
        grid->placePasteLetters();
    }
}

void MainController::renumberClipboardArea(bool latestFirst)
{
    Q_UNUSED(latestFirst);
    // Reverses the clipboard area's order in the store.
    if (m_store) {
        m_store->reverseClipboardArea();
    }
}

void MainController::placePreviewWindow() { }

bool MainController::applyGeometry()
{
    const Twips twips {m_context.metrics.twipsPerPixelX, m_context.metrics.twipsPerPixelY};
    const QRect rect = twips.toPixels(m_context.view.windowRect());
    m_window->setLoading(true);
    m_window->resize(rect.size());
    m_window->move(rect.topLeft());
    m_window->setLoading(false);
    // The layout is activated so the grid has its final size before the scroll positions are
    // applied.
    if (QLayout* layout = m_window->layout()) {
        layout->activate();
    }
    const bool scrolled = m_window->grid()->setScrollPositions(m_context.view.hScrollPos, m_context.view.vScrollPos);
    const bool onTop = m_context.view.onTop != 0;
    // The flags change only when stay-on-top differs, since a flag change hides the window and a
    // visible one must be shown again.
    if (m_window->windowFlags().testFlag(Qt::WindowStaysOnTopHint) != onTop) {
        const bool visible = m_window->isVisible();
        m_window->setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
        if (visible) {
            m_window->show();
        }
    }
    CloseState& state = m_window->closeState();
    state.closeToTray = m_context.options.closeToTray == -1;
    // Returns what setScrollPositions reported.
    return scrolled;
}

void MainController::showKeyboardMarker()
{
    CellGrid* grid = m_window->grid();
    grid->setMarkerCell(m_context.view.markerCell);
    // Only during a view switch in arrow-key mode is the grid scrolled to keep the marker and
    // letters in view.
    if (m_switchingView && m_context.view.keyboardMethod == KeyboardMethod::ArrowKeys) {
        grid->keepKeyboardAidsInView();
    }
}

void MainController::tickViewMenu(int viewIndex)
{
    m_window->tickView(viewIndex);
}

} // namespace corvane
