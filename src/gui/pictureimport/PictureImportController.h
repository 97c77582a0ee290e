#pragma once

#include "foundation/DataFolderGate.h"

#include <QObject>

class QWidget;

namespace corvane {

struct AppContext;
class CellGrid;
class ClipStore;

// "Import Pictures as Clips": the Graphics Import window on the current sheet, holding the data folder while
// clips are written (capturing waits, the command line hears "busy") and the sheet shown again afterwards.
class PictureImportController : public QObject
{
    Q_OBJECT

public:
    PictureImportController(AppContext& context,
                            ClipStore& store,
                            DataFolderGate& gate,
                            CellGrid& grid,
                            QWidget& window);

    // Only a named sheet (A to T) takes imported pictures.
    bool canImport() const;
    void open();

private:
    AppContext& m_context;
    ClipStore& m_store;
    DataFolderGate& m_gate;
    CellGrid& m_grid;
    // The window the import form is centred on.
    QWidget& m_window;
    DataFolderGate::Hold m_hold;
};

} // namespace corvane
