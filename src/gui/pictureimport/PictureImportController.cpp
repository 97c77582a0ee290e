/*
 * Opens the import dialog modally for the current sheet, but only when that sheet is a named one.
 * It wires the dialog's hooks to a folder chooser and to the data folder gate. The gate hold is
 * taken when importing starts and released when it ends. After the dialog closes, the grid is told
 * the menu was used.
 */
#include "gui/pictureimport/PictureImportController.h"

#include "foundation/AppContext.h"
#include "foundation/ClipStore.h"
#include "gui/common/AppFormStyle.h"
#include "gui/grid/CellGrid.h"
#include "gui/pictureimport/PictureImportForm.h"
#include "gui/shell/SmallForms.h"

#include <QFileDialog>

namespace corvane {

PictureImportController::PictureImportController(AppContext& context,
                                                 ClipStore& store,
                                                 DataFolderGate& gate,
                                                 CellGrid& grid,
                                                 QWidget& window)
    : m_context(context)
    , m_store(store)
    , m_gate(gate)
    , m_grid(grid)
    , m_window(window)
{ }

bool PictureImportController::canImport() const
{
    const int sheet = m_store.model().sheet;
    return sheet >= ClipPlace::FirstSheet && sheet <= ClipPlace::LastNamedSheet;
}

void PictureImportController::open()
{
    if (!canImport()) {
        return;
    }
    ClipStore& store = m_store;
    PictureImport import(store, store.model().sheet);
    PictureImportForm::Hooks hooks;
    hooks.chooseFolder = [](QWidget* owner) {
        return QFileDialog::getExistingDirectory(owner, QStringLiteral("Please select a folder."));
    };
    hooks.importing = [this](bool importing) {
        if (importing) {
            // Kept in a member so the hold lasts until the matching false call releases it.
            m_hold = m_gate.hold(QStringLiteral("a picture import"));
        } else {
            m_hold.release();
        }
    };
    // The hooks capture this; the form is local, so it and its hooks end before open returns.
    PictureImportForm form(import, PictureImport::slotsOf(store.model()), hooks, formStyleOf(m_context), &m_window);
    centreOnScreenOf(&form, &m_window);
    form.exec();
    m_grid.noteMenuUsed();
}

} // namespace corvane
