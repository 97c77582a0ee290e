#pragma once

#include "foundation/StartUpSteps.h"
#include "gui/shell/ViewLayout.h"

#include <QByteArray>
#include <QObject>

namespace corvane {

struct AppContext;
class ClipStore;
class HotKeyHook;
class MainWindow;

// Views and sheets: switching them, filling the cells, the caption, and keeping the window's layout in
// the current view's record. It is also the window side of making a view current.
class ViewController : public QObject, public ViewSteps, public ViewLayout
{
    Q_OBJECT

public:
    // hotKeys: the hot-key clips and macros follow the sheets; none where the platform has no global keys.
    ViewController(AppContext& context, ClipStore& store, HotKeyHook* hotKeys, MainWindow& window);

    // Saves the macro names typed beside the cells while View 10 is shown.
    void saveMacroLabels();
    // Housekeeping of the watcher timer's tick: keyboard aids follow a scrolled grid.
    void onTick();
    // Without the low-level hook family the hot-key clips view has no menu entry.
    void offerHotKeyView();

    // SheetView (Shift + letter switches the sheet)
    void switchSheet(int sheet) override;
    void reloadCells() override;
    void refreshCaption() override;
    void saveLayoutIntoView() override;

    // ViewLayout
    void switchView(int viewIndex) override;
    void saveGeometryIntoView() override;
    void keepTypedNames() override;
    void resetViewPosition(bool all) override;

    // ViewSteps
    void suspendDrawing() override;
    void resumeDrawing() override;
    void updateCaption() override;
    void loadSheet() override;
    void setClipboardAreaVertical(bool vertical) override;
    void rebuildKeyTables() override;
    void placePasteLetters() override;
    void renumberClipboardArea(bool latestFirst) override;
    void placePreviewWindow() override;
    bool applyGeometry() override;
    void showKeyboardMarker() override;
    void tickViewMenu(int viewIndex) override;

signals:
    // The view's preview choice is in force: the preview goes to its manual place or away.
    void previewPlacementRequested();

private:
    void loadMacroLabels();

    // A view record as last written or read.
    struct SavedView
    {
        int viewIndex = -1;
        QByteArray record;
        bool cellNumbers = false;
        bool operator==(const SavedView&) const = default;
    };

    AppContext& m_context;
    ClipStore& m_store;
    HotKeyHook* m_hotKeys;
    MainWindow& m_window;
    SavedView m_saved;
    bool m_viewMoved = false;
    bool m_switchingView = false;
};

} // namespace corvane
