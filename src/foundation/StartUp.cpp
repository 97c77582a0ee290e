/*
 * Runs the program's start-up in a fixed order. It fills the context from the environment and
 * platform, picks the data folder and loads settings, then claims the single instance. Next it
 * puts back a cut-short restore or sheet swap and builds the window through StartUpSteps.
 * applyView loads the current view and brings the options in line with it. resetViewGeometry
 * resets view sizes, either for the current view only or also for every stored view.
 */
#include "foundation/StartUp.h"

#include "foundation/AppContext.h"
#include "foundation/DataFiles.h"
#include "foundation/Settings.h"
#include "foundation/SheetSwap.h"
#include "foundation/SingleInstance.h"
#include "foundation/StartUpSteps.h"
#include "foundation/UserMessages.h"

#include <QDir>

namespace corvane {

namespace {

// Called once early and again after a rollback rewrote the settings files, so the context matches
// what is on disk. Options are assigned before loadView is called.
void loadSettings(AppContext& context)
{
    Settings settings(context.services.files, context.dataFolder);
    context.options = settings.loadOptions();
    const LoadedView loaded = settings.loadView(context.currentView(), context.screen);
    context.view = loaded.record;
    context.cellNumbers = loaded.cellNumbers;
    context.viewTxt = loaded.txt;
    context.sheetNames = SheetNames::load(context.services.files, context.dataFolder);
}

} // namespace

StartUpResult
runStartUp(AppContext& context, const FolderEnvironment& environment, SingleInstance& instance, StartUpSteps& steps)
{
    // Qt initialises its controls and file dialogs itself; the application path comes first.
    context.applicationPath = environment.applicationPath;
    // An empty resource path falls back to the application path.
    context.resourcePath = environment.resourcePath.isEmpty() ? environment.applicationPath : environment.resourcePath;
    context.productName = productName(context.edition);

    // The platform query replaces the version probe; DPI awareness is set before the application exists.
    WindowsPort& windows = context.services.platform.windows;
    context.system = windows.systemInfo();
    context.metrics = windows.screenMetrics();
    context.screenScale = computeScreenScale(context.system, context.metrics);
    context.screen = screenAreaInTwips(context.metrics);

    steps.resetSelection(context.restartFlag);
    context.profileFolder = QDir::homePath();

    DataFolderSetup folders(context.services.files,
                            context.services.fatal,
                            context.services.messages,
                            context.productName);
    context.defaultDataFolder = folders.chooseDefault(context.edition, environment);
    // Without a default data folder the start is refused before settings are read or the instance
    // lock is taken.
    if (context.defaultDataFolder.isEmpty()) {
        steps.showNotU3();
        return StartUpResult::Refused;
    }
    context.dataFolder = folders.applyRedirection(context.defaultDataFolder);
    context.services.files.setDataFolder(context.dataFolder);

    // Settings are read before the instance claim, so a second start also reads them before it
    // ends.
    loadSettings(context);

    // When restartFlag is set, no claim is attempted and start-up goes on directly.
    if (!context.restartFlag) {
        switch (instance.claim()) {
        case SingleInstance::Claim::Claimed:
            break;
        case SingleInstance::Claim::AnotherInstanceRuns:
            return StartUpResult::AnotherInstanceRuns;
        case SingleInstance::Claim::Failed:
            // The warning joins the product name with the reason the claim gave.
            context.services.messages.warning(
                QStringLiteral("%1 cannot start.\n%2").arg(context.productName, instance.failureText()));
            return StartUpResult::Refused;
        }
    }
    // Only the instance that runs may put back a restore or a sheet swap cut short: a second start must not
    // undo the steps of one the first is making. What they put back is read again.
    const bool restorePutBack = steps.putBackCutShortRestore();
    const bool swapRolledBack = SheetSwap(folders,
                                          context.services.files,
                                          context.services.fatal,
                                          context.services.messages,
                                          context.dataFolder)
                                    .rollBack();
    // Settings are read again once, if either the restore or the swap put files back.
    if (restorePutBack || swapRolledBack) {
        loadSettings(context);
    }

    // The ViewSteps returned here are used later by loadSheet, applyView and applyGeometry.
    ViewSteps& viewSteps = steps.createMainWindow();
    steps.loadCleanUpOptions();
    steps.loadExcludedPrograms();
    steps.prepareTrayIcon();
    steps.createKeyboardAids();
    viewSteps.loadSheet();
    steps.registerClipboardFormats();
    steps.placePreviewContents();
    steps.installHotKeys();
    applyView(context, viewSteps);
    steps.addTrayIcon();

    Settings settings(context.services.files, context.dataFolder);
    // firstRunDone of 0 marks a first start. Otherwise the window is minimized only when the
    // option is 1 and this is not a restart, and restartFlag is then cleared.
    const bool firstStart = context.options.firstRunDone == 0;
    if (!firstStart) {
        if (context.options.startMinimized == 1 && !context.restartFlag) {
            steps.minimizeMainWindow();
        }
        context.restartFlag = false;
    } else {
        // A first start resets the current view's geometry and that of every stored view, then
        // applies it.
        resetViewGeometry(context, true);
        viewSteps.applyGeometry();
    }

    steps.showMainWindow();
    steps.startPlanner(context.options.plannerStart);

    // Saved after the window is shown, so the next start is not a first start and starts
    // minimized.
    if (firstStart) {
        context.options.firstRunDone = 1;
        context.options.startMinimized = 1;
        settings.saveOptions(context.options);
        steps.showWelcome();
    }
    return StartUpResult::Running;
}

void applyView(AppContext& context, ViewSteps& steps)
{
    Settings settings(context.services.files, context.dataFolder);
    // The view is read again from disk, so a view changed elsewhere is what gets applied.
    const LoadedView loaded = settings.loadView(context.currentView(), context.screen);
    context.view = loaded.record;
    context.cellNumbers = loaded.cellNumbers;
    context.viewTxt = loaded.txt;
    steps.suspendDrawing();

    // If options.currentSheet is 3 and view.sheet is 5, currentSheet becomes 5, sheet 5 is loaded
    // and the options are saved. If both are equal, only the caption is updated.
    if (context.options.currentSheet == context.view.sheet) {
        steps.updateCaption();
    } else {
        context.options.currentSheet = context.view.sheet;
        steps.loadSheet();
        settings.saveOptions(context.options);
    }

    steps.setClipboardAreaVertical(context.view.clipsVertical != 0);
    steps.rebuildKeyTables();
    steps.placePasteLetters();

    // A mismatch renumbers the clipboard area and stores the view's order in the options, so the
    // next call finds them equal.
    if (context.view.latestFirst != context.options.historyLatestFirst) {
        steps.renumberClipboardArea(context.view.latestFirst != 0);
        context.options.historyLatestFirst = context.view.latestFirst;
        settings.saveOptions(context.options);
    }

    steps.placePreviewWindow();
    steps.resumeDrawing();
    // When the geometry could not be applied, the scroll positions go back to zero and the view is
    // saved with them.
    if (!steps.applyGeometry()) {
        context.view.hScrollPos = 0;
        context.view.vScrollPos = 0;
        settings.saveView(context.currentView(), context.view, context.cellNumbers);
    }
    steps.showKeyboardMarker();
    steps.tickViewMenu(context.currentView());
}

void resetViewGeometry(AppContext& context, bool all)
{
    Settings settings(context.services.files, context.dataFolder);
    // Resets the in-memory view; when all is true, every view stored in the file is reset as well.
    Settings::resetGeometry(context.view, context.screen);
    if (all) {
        settings.resetAllViewGeometry(context.screen);
    }
}

} // namespace corvane
