#pragma once

#include "capture/CapturePause.h"

#include <QObject>

#include <optional>

class QWidget;

namespace corvane {

struct AppContext;
class CellGrid;
class ClipStore;
class ClipboardWatcher;

// "Import Pictures as Clips": the Graphics Import window on the current sheet, with capturing held while
// clips are written and the sheet shown again afterwards.
class PictureImportController : public QObject
{
    Q_OBJECT

public:
    PictureImportController(AppContext& context,
                            ClipStore& store,
                            ClipboardWatcher& watcher,
                            CellGrid& grid,
                            QWidget& window);

    // Only a named sheet (A to T) takes imported pictures.
    bool canImport() const;
    void open();

private:
    AppContext& m_context;
    ClipStore& m_store;
    ClipboardWatcher& m_watcher;
    CellGrid& m_grid;
    // The window the import form is centred on.
    QWidget& m_window;
    std::optional<CapturePause> m_pause;
};

} // namespace corvane
