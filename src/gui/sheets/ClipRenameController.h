#pragma once

#include "gui/grid/CellMap.h"

#include <QList>
#include <QObject>

class QWidget;

namespace corvane {

struct AppContext;
class CellGrid;
class ClipStore;

// The clip menu's "Rename / Highlight" (one clip) and "Highlight / Rename" (several library clips): the
// dialogs near the cell, then the new captions and colours in the preview trailers and on the cells.
class ClipRenameController : public QObject
{
    Q_OBJECT

public:
    ClipRenameController(AppContext& context, ClipStore& store, CellGrid& grid, QWidget& window);

    void renameClip(CellRef cell);
    void recolorClips(const QList<CellRef>& cells, CellRef clicked);

private:
    // Where a dialog opens for a cell, in global pixels, kept inside the main window.
    QPoint placeFor(CellRef cell, QSize dialog) const;
    void showChanges();

    AppContext& m_context;
    ClipStore& m_store;
    CellGrid& m_grid;
    // The window its dialogs open against.
    QWidget& m_window;
};

} // namespace corvane
