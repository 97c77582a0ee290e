/*
 * Drives the clip preview window and the screen-edge watch for the main window. Hovering a cell
 * reaches showCell through the grid's signal; showCell loads the clip with loadPreviewContent and
 * starts a 300 ms timer. Each tick snapshots the cursor, windows and screens into a PreviewScene
 * in twips, and placePreview chooses to keep, hide or show the preview at a place. An event filter
 * on the grid's viewport records Ctrl and restarts the timer, and the encryption log-off handler
 * reloads an encrypted preview. onWatcherTick switches the edge watch and saves a manually moved
 * preview's place.
 */
#include "gui/preview/PreviewController.h"

#include "capture/ClipRestore.h"
#include "capture/ClipboardFormats.h"
#include "foundation/AppContext.h"
#include "foundation/ClipStore.h"
#include "foundation/Settings.h"
#include "foundation/Twips.h"
#include "gui/common/AppFormStyle.h"
#include "gui/grid/CellGrid.h"
#include "gui/grid/KeyboardMethods.h"
#include "gui/preview/EdgeWatch.h"
#include "gui/preview/Viewer.h"
#include "platform/ClipboardMapping.h"
#include "platform/KeyboardPort.h"
#include "safety/EncryptionSession.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScreen>

namespace corvane {

namespace {

// 'H' as the key code passed to the keyboard port's isKeyDown.
constexpr int VirtualKeyH = 'H';

} // namespace

PreviewController::PreviewController(AppContext& context,
                                     Engines engines,
                                     CellGrid& grid,
                                     QMainWindow& window,
                                     std::function<void()> bringToFront,
                                     KeyboardPort& keyboard)
    : m_context(context)
    , m_engines(engines)
    , m_grid(grid)
    , m_window(window)
    , m_keyboard(keyboard)
    , m_viewer(std::make_unique<Viewer>(&window))
    , m_edge(std::make_unique<EdgeWatch>(context, std::move(bringToFront)))
{
    const Twips twips = Twips::of(m_context.metrics);
    // The fixed size is the design size in twips, converted to pixels at the current metrics.
    m_viewer->setFixedSize(twips.toPixels(QRect(QPoint(), DesignSize)).size());
    prepareForm(m_viewer.get(), FormStyle::Kind::ListFont, formStyleOf(m_context));
    m_viewer->move(twips.toPixelsX(m_context.view.viewerLeft), twips.toPixelsY(m_context.view.viewerTop));
    // A decrypted text must not stay on screen once the key is gone.
    m_engines.encryption.setLogOffHandler([this] {
        if (m_type == PreviewClipType::Encrypted) {
            showCell(m_shown);
        }
    });
    // A secret copy goes through the restore engine; a plain copy is put as both Unicode and
    // narrow text, so a program reading either format gets it.
    connect(m_viewer.get(), &Viewer::copied, this, [this](const QString& text, bool secret) {
        if (secret) {
            m_engines.restore.putSecretText(text);
        } else {
            m_engines.formats.putMarked({{{ClipFormatId::UnicodeText, QString()}, unicodeTextRecord(text)},
                                         {{ClipFormatId::Text, QString()}, narrowTextRecord(text)}});
        }
    });

    m_timer.setInterval(TickMs);
    connect(&m_timer, &QTimer::timeout, this, &PreviewController::tick);
    // Mouse moves over the viewport reach eventFilter, which restarts the timer after hidePreview
    // has stopped it.
    m_grid.viewport()->installEventFilter(this);
    connect(&m_grid, &CellGrid::previewRequested, this, &PreviewController::showCell);
    m_grid.setPreviewOnlyHover(
        [this](CellRef cell, Qt::KeyboardModifiers modifiers) { return previewOnlyHover(cell, modifiers); });
}

PreviewController::~PreviewController()
{
    // Cleared because the handler captures this and would otherwise call into a destroyed
    // controller.
    m_engines.encryption.setLogOffHandler({});
}

void PreviewController::showCell(CellRef cell)
{
    // From the first shown cell on, the timer runs until hidePreview stops it.
    if (!m_timer.isActive()) {
        m_timer.start();
    }
    m_shown = cell;
    // An invalid cell clears the viewer; resetting the type keeps the log-off handler from
    // reloading it.
    if (!cell.isValid()) {
        m_type = PreviewClipType::None;
        m_viewer->clear();
        return;
    }
    const bool clipboardArea = cell.area == CellArea::Clipboard;
    // Clipboard cells read from the clipboard area; library cells read from the current sheet.
    const int place = clipboardArea ? ClipPlace::ClipboardArea : m_engines.store.model().sheet;
    const PreviewContent content = loadPreviewContent(m_context.services.files,
                                                      m_engines.store.paths().files(place, cell.index),
                                                      clipboardArea,
                                                      m_engines.encryption);
    m_type = content.type;
    if (content.isPicture()) {
        m_viewer->showPicture(content.picture);
    } else {
        m_viewer->showText(content.text, content.type == PreviewClipType::Encrypted);
    }
}

void PreviewController::hidePreview()
{
    // Stopping the timer keeps the next tick from showing the preview again before the mouse
    // returns to a cell.
    m_timer.stop();
    m_viewer->hide();
}

void PreviewController::placeContents()
{
    // 60 twips at 96 DPI, growing with the DPI.
    const int dpi = m_context.metrics.dpiX > 0 ? m_context.metrics.dpiX : 96;
    const Twips twips = Twips::of(m_context.metrics);
    const int caption = m_context.metrics.captionHeight > 0 ? m_context.metrics.captionHeight : dpi * 18 / 96;
    m_viewer->placeContents(caption, twips.toPixelsX(dpi * 60 / 96));
}

void PreviewController::placeForView()
{
    // Other choices leave the preview where it is, and the tick places it.
    switch (m_context.view.viewerOption) {
    case ViewerChoice::Manual: {
        const Twips twips = Twips::of(m_context.metrics);
        m_viewer->move(twips.toPixelsX(m_context.view.viewerLeft), twips.toPixelsY(m_context.view.viewerTop));
        return;
    }
    case ViewerChoice::Off:
        hidePreview();
        return;
    default:
        return;
    }
}

void PreviewController::onWatcherTick()
{
    WindowsPort& windows = m_context.services.platform.windows;
    const WindowId foreground = windows.foregroundWindow();
    // A zero foreground id counts as not elsewhere, so the edge watch then runs only while the
    // main window is minimised.
    const bool elsewhere = foreground != 0 && !windows.isOwnWindow(foreground);
    m_edge->setWanted(elsewhere || m_window.isMinimized());

    // Only a visible, manually placed preview has a place to keep.
    if (m_context.view.viewerOption != ViewerChoice::Manual || !m_viewer->isVisible()) {
        return;
    }
    const Twips twips = Twips::of(m_context.metrics);
    // Compared in twips, so a preview that has not moved writes nothing.
    const QPoint place(twips.fromPixelsX(m_viewer->x()), twips.fromPixelsY(m_viewer->y()));
    if (place == QPoint(m_context.view.viewerLeft, m_context.view.viewerTop)) {
        return;
    }
    m_context.view.viewerLeft = place.x();
    m_context.view.viewerTop = place.y();
    // Each move the tick finds is written to the view settings at once.
    Settings(m_context.services.files, m_context.dataFolder)
        .saveView(m_context.currentView(), m_context.view, m_context.cellNumbers);
}

bool PreviewController::previewOnlyHover(CellRef cell, Qt::KeyboardModifiers modifiers) const
{
    // The modifiers must be exactly none, so Shift+H or Ctrl+H does not count.
    return cell.area == CellArea::Library && modifiers == Qt::NoModifier
        && m_context.view.keyboardMethod == KeyboardMethod::ArrowKeys && m_keyboard.isKeyDown(VirtualKeyH);
}

bool PreviewController::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseMove) {
        const auto* move = static_cast<QMouseEvent*>(event);
        // Moves over gaps between cells change neither the freeze nor the timer.
        if (m_grid.cellAtPoint(move->position().toPoint()).isValid()) {
            // Ctrl held at the last move over a cell keeps the preview where it is, so the mouse can reach it.
            m_freeze = move->modifiers().testFlag(Qt::ControlModifier);
            if (!m_timer.isActive()) {
                m_timer.start();
            }
        }
    }
    // The event is never consumed, so the grid still sees every move.
    return QObject::eventFilter(watched, event);
}

PreviewScene PreviewController::scene() const
{
    const Twips twips = Twips::of(m_context.metrics);
    PreviewScene scene;
    scene.choice = m_context.view.viewerOption;
    scene.freeze = m_freeze;
    const QPoint cursor = m_context.services.platform.windows.cursorPosition();
    const QWidget* under = QApplication::widgetAt(cursor);
    // Compared by top-level window, so any child widget counts as its window; widgetAt returns
    // null over other programs, and both flags are then false.
    scene.overMainWindow = under && under->window() == &m_window;
    scene.overPreview = under && under->window() == m_viewer.get();
    scene.cursor = {twips.fromPixelsX(cursor.x()), twips.fromPixelsY(cursor.y())};
    const QRect frame = m_window.frameGeometry();
    const QRect inner = m_window.geometry();
    scene.window = twips.fromPixels(frame);
    // The border is the frame's left inset, and the title bar is the top inset minus that border:
    // a frame at 100,100 with the inside at 108,131 gives 8 and 23 pixels, in twips.
    scene.border = twips.fromPixelsX(inner.x() - frame.x());
    scene.titleBar = twips.fromPixelsY(inner.y() - frame.y()) - scene.border;
    scene.menuBar = m_window.menuBar()->isVisible() ? twips.fromPixelsY(m_window.menuBar()->height()) : 0;
    // Only whole columns that fit in the viewport count; a zero cell width gives 0 instead of
    // dividing by zero.
    scene.visibleColumns = m_grid.cellWidth() > 0 ? m_grid.viewport()->width() / m_grid.cellWidth() : 0;
    // Falls back to the primary screen while the window has no screen.
    const QScreen* screen = m_window.screen() ? m_window.screen() : QGuiApplication::primaryScreen();
    scene.workArea = twips.fromPixels(screen->availableGeometry());
    for (const QScreen* each : QGuiApplication::screens()) {
        scene.screens.append(twips.fromPixels(each->geometry()));
    }
    const QRect preview = m_viewer->frameGeometry();
    scene.preview = twips.fromPixels(preview).size();
    // Shown manually, the preview stays where the user moved it.
    scene.manual = m_viewer->isVisible() ? twips.fromPixels(preview).topLeft()
                                         : QPoint(m_context.view.viewerLeft, m_context.view.viewerTop);
    return scene;
}

void PreviewController::tick()
{
    // Keep leaves the preview as it is, shown or hidden.
    const PreviewPlace place = placePreview(scene());
    switch (place.action) {
    case PreviewPlace::Action::Keep:
        return;
    case PreviewPlace::Action::Hide:
        hidePreview();
        return;
    case PreviewPlace::Action::Show: {
        const Twips twips = Twips::of(m_context.metrics);
        const QPoint topLeft(twips.toPixelsX(place.topLeft.x()), twips.toPixelsY(place.topLeft.y()));
        // Moved only when the place differs, so an unchanged preview is not moved on every 300 ms
        // tick.
        if (m_viewer->pos() != topLeft) {
            m_viewer->move(topLeft);
        }
        m_viewer->showWithoutActivation();
        return;
    }
    }
}

} // namespace corvane
