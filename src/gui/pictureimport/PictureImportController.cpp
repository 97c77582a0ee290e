#include "gui/pictureimport/PictureImportController.h"

#include "foundation/AppContext.h"
#include "gui/common/AppFormStyle.h"
#include "gui/grid/CellGrid.h"
#include "gui/pictureimport/PictureImportForm.h"
#include "gui/shell/MainServices.h"
#include "gui/shell/MainWindow.h"
#include "gui/shell/SmallForms.h"
#include "gui/shell/ViewController.h"

#include <QFileDialog>

namespace corvane {

PictureImportController::PictureImportController(AppContext& context,
                                                 MainServices& services,
                                                 MainWindow& window,
                                                 ViewController& /*views*/)
    : m_context(context)
    , m_services(services)
    , m_window(window)
{ }

bool PictureImportController::canImport() const
{
    const int sheet = m_services.store->model().sheet;
    return sheet >= ClipPlace::FirstSheet && sheet <= ClipPlace::LastNamedSheet;
}

void PictureImportController::open()
{
    if (!canImport()) {
        return;
    }
    ClipStore& store = *m_services.store;
    PictureImport import(store, store.model().sheet);
    PictureImportForm::Hooks hooks;
    hooks.chooseFolder = [](QWidget* owner) {
        return QFileDialog::getExistingDirectory(owner, QStringLiteral("Please select a folder."));
    };
    hooks.importing = [this](bool importing) {
        if (importing) {
            m_pause.emplace(*m_services.watcher);
        } else {
            m_pause.reset();
        }
    };
    PictureImportForm form(import, PictureImport::slotsOf(store.model()), hooks, formStyleOf(m_context), &m_window);
    centreOnScreenOf(&form, &m_window);
    form.exec();
    m_window.grid()->noteMenuUsed();
}

} // namespace corvane
