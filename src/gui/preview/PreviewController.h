#pragma once

#include "gui/grid/CellMap.h"
#include "gui/preview/PreviewContent.h"
#include "gui/preview/PreviewPlacement.h"

#include <QObject>
#include <QTimer>

#include <functional>
#include <memory>

class QMainWindow;

namespace corvane {

struct AppContext;
class CellGrid;
class ClipRestore;
class ClipStore;
class ClipboardFormats;
class EdgeWatch;
class EncryptionSession;
class KeyboardPort;
class Viewer;

// The preview of the clip under the mouse and the screen-edge window. Hovering a cell loads its clip into
// the preview; every 300 ms the preview is placed by the view's choice, or hidden once the mouse is away
// from the main window.
class PreviewController : public QObject
{
    Q_OBJECT

public:
    static constexpr int TickMs = 300;
    static constexpr QSize DesignSize {4980, 3405};

    // What the preview reads clips with and puts a copied selection on the clipboard with.
    struct Engines
    {
        ClipStore& store;
        EncryptionSession& encryption;
        ClipRestore& restore;
        ClipboardFormats& formats;
    };

    // window: the main window, which the preview is placed beside and follows; bringToFront: the
    // screen-edge window brings the main window forward with it.
    PreviewController(AppContext& context,
                      Engines engines,
                      CellGrid& grid,
                      QMainWindow& window,
                      std::function<void()> bringToFront,
                      KeyboardPort& keyboard);
    ~PreviewController() override;

    Viewer* viewer() const { return m_viewer.get(); }
    // What the preview shows now: the clip menu's Edit command depends on it.
    PreviewClipType clipType() const { return m_type; }

    // Loads the cell's clip into the preview (an empty cell clears it) and starts the preview's timer.
    void showCell(CellRef cell);
    // Menus and dialogs: the preview goes and its timer stops.
    void hidePreview();
    // The text box and picture inside the window, by the screen's DPI.
    void placeContents();
    // The view became current: the manual choice moves the preview to its place, off hides it.
    void placeForView();
    // The watcher's tick: keeps a manually moved preview's place, and runs the edge timer while the user
    // works in another program.
    void onWatcherTick();
    // With the arrow-key method and H held (no other key), the mouse previews library clips without the
    // buttons.
    bool previewOnlyHover(CellRef cell, Qt::KeyboardModifiers modifiers) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void tick();
    PreviewScene scene() const;

    AppContext& m_context;
    Engines m_engines;
    CellGrid& m_grid;
    QMainWindow& m_window;
    KeyboardPort& m_keyboard;
    std::unique_ptr<Viewer> m_viewer;
    std::unique_ptr<EdgeWatch> m_edge;
    QTimer m_timer;
    CellRef m_shown;
    PreviewClipType m_type = PreviewClipType::None;
    bool m_freeze = false;
};

} // namespace corvane
