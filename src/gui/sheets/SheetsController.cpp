/*
 * Carries out the sheets window's requests on the application state held in AppContext. SheetsForm
 * calls rowName and currentRow to draw, select to switch the sheet shown, rename to store a name,
 * and swap to exchange two sheets. m_orderChanged records a successful swap until
 * takeClosingCaution hands out the caution text, once, when the window closes. open runs the form
 * modally.
 */
#include "gui/sheets/SheetsController.h"

#include "capture/CapturePause.h"
#include "foundation/AppContext.h"
#include "foundation/ClipStore.h"
#include "foundation/DataFolder.h"
#include "foundation/SheetSwap.h"
#include "gui/common/AppFormStyle.h"
#include "gui/grid/CellGrid.h"
#include "gui/sheets/SheetsForm.h"
#include "gui/sheets/SheetsNavigation.h"
#include "gui/shell/SheetView.h"

#include <QApplication>

namespace corvane {

SheetsController::SheetsController(AppContext& context,
                                   ClipStore& store,
                                   ClipboardWatcher& watcher,
                                   CellGrid& grid,
                                   QWidget& window,
                                   SheetView& views)
    : m_context(context)
    , m_store(store)
    , m_watcher(watcher)
    , m_grid(grid)
    , m_window(window)
    , m_views(views)
{ }

QString SheetsController::cautionText()
{
    return QStringLiteral("The sheet order in your data may no longer match the\n"
                          "the sheet order in your backup.\n\n"
                          "If you keep a backup, you should backup again now        \n"
                          "using the All Data option.\n\n"
                          "If you do a partial (This sheet only) backup or restore\n"
                          "before doing a full backup, you may lose data.");
}

void SheetsController::open()
{
    SheetsForm form(*this, formStyleOf(m_context), &m_window);
    // The form opens over the main window's top-left corner.
    form.move(m_window.geometry().topLeft());
    form.exec();
    // The Enter or Esc that closed the window is not the grid's.
    m_grid.noteMenuUsed();
}

QString SheetsController::rowName(int row) const
{
    // Row SheetRows shows the deleted-clips name and the row after it the history name; rows below
    // SheetRows use the stored sheet names.
    if (row == SheetsNavigation::SheetRows) {
        return DeletedClipsName;
    }
    if (row == SheetsNavigation::SheetRows + 1) {
        return HistoryName;
    }
    return m_context.sheetNames.name(row);
}

int SheetsController::currentRow() const
{
    return SheetsNavigation::rowOfSheet(m_context.view.sheet);
}

void SheetsController::select(int row)
{
    // Out-of-range rows are ignored; every other row, including the two special ones, is mapped to
    // its sheet number by SheetsNavigation.
    if (row < 0 || row >= SheetsNavigation::RowCount) {
        return;
    }
    m_views.switchSheet(SheetsNavigation::sheetOfRow(row));
}

void SheetsController::rename(int row, const QString& name)
{
    // Only sheet rows can be renamed. The names are saved to the data folder at once, and then the
    // window caption is refreshed.
    if (!SheetsNavigation::isSheetRow(row)) {
        return;
    }
    m_context.sheetNames.setName(row, name);
    m_context.sheetNames.save(m_context.services.files, m_context.dataFolder);
    m_views.refreshCaption();
}

bool SheetsController::swap(int a, int b)
{
    // Nothing is captured while folders move; a copy made meanwhile is taken afterwards.
    const CapturePause pause(m_watcher);
    // The current layout is written into the view state before that state is handed to the swap.
    m_views.saveLayoutIntoView();
    DataFolderSetup folders(m_context.services.files,
                            m_context.services.fatal,
                            m_context.services.messages,
                            m_context.productName);
    SheetSwap sheetSwap(folders,
                        m_context.services.files,
                        m_context.services.fatal,
                        m_context.services.messages,
                        m_context.dataFolder);
    SheetSwapState state {m_context.sheetNames, m_context.options, m_context.view, m_context.cellNumbers};
    // The wait cursor covers only the swap call, and it is restored whichever way the swap turns
    // out.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool swapped = sheetSwap.swap(a, b, state);
    QApplication::restoreOverrideCursor();
    if (!swapped) {
        // On failure nothing else is changed and no caution is raised.
        return false;
    }
    // A clip open in the editor goes with its sheet, so its save lands where the clip now is.
    m_store.sheetFoldersSwapped(a, b);
    // The flag is set only here, after a swap succeeded.
    m_orderChanged = true;
    // The view keeps its clips under their new sheet number.
    m_views.loadSheet();
    return true;
}

QString SheetsController::takeClosingCaution()
{
    if (!m_orderChanged) {
        return {};
    }
    // The flag is cleared as the text is taken, so a second call returns an empty string.
    m_orderChanged = false;
    return cautionText();
}

} // namespace corvane
