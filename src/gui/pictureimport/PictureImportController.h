#pragma once

#include "capture/CapturePause.h"

#include <QObject>

#include <optional>

namespace corvane {

struct AppContext;
class ClipStore;
class ClipboardWatcher;
class MainWindow;
class SheetView;

// "Import Pictures as Clips": the Graphics Import window on the current sheet, with capturing held while
// clips are written and the sheet shown again afterwards.
class PictureImportController : public QObject
{
    Q_OBJECT

public:
    PictureImportController(AppContext& context,
                            ClipStore& store,
                            ClipboardWatcher& watcher,
                            MainWindow& window,
                            SheetView& views);

    // Only a named sheet (A to T) takes imported pictures.
    bool canImport() const;
    void open();

private:
    AppContext& m_context;
    ClipStore& m_store;
    ClipboardWatcher& m_watcher;
    MainWindow& m_window;
    std::optional<CapturePause> m_pause;
};

} // namespace corvane
