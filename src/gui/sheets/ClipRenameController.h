#pragma once

#include "gui/grid/CellMap.h"

#include <QList>
#include <QObject>

namespace corvane {

struct AppContext;
class ClipStore;
class MainWindow;

// The clip menu's "Rename / Highlight" (one clip) and "Highlight / Rename" (several library clips): the
// dialogs near the cell, then the new captions and colours in the preview trailers and on the cells.
class ClipRenameController : public QObject
{
    Q_OBJECT

public:
    ClipRenameController(AppContext& context, ClipStore& store, MainWindow& window);

    void renameClip(CellRef cell);
    void recolorClips(const QList<CellRef>& cells, CellRef clicked);

private:
    // Where a dialog opens for a cell, in global pixels, kept inside the main window.
    QPoint placeFor(CellRef cell, QSize dialog) const;
    void showChanges();

    AppContext& m_context;
    ClipStore& m_store;
    MainWindow& m_window;
};

} // namespace corvane
