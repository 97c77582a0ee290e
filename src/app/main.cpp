#include "capture/ClipboardFormats.h"
#include "foundation/AnsiText.h"
#include "foundation/AppContext.h"
#include "foundation/Clock.h"
#include "foundation/DataFiles.h"
#include "foundation/SingleInstance.h"
#include "mainwindow/AppFatalExit.h"
#include "mainwindow/MainController.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/TerminationWatcher.h"
#include "mainwindow/WidgetMessages.h"
#include "picture/Dib.h"
#include "platform/x11/X11Clipboard.h"
#include "platform/x11/X11GlobalKeys.h"
#include "platform/x11/X11Keyboard.h"
#include "platform/x11/X11Shell.h"
#include "platform/x11/X11Windows.h"

#include <QApplication>
#include <QWidget>

#include <cstdlib>

using namespace corvane;

namespace {

// The caps on what is read of another program's copy: CORVANE_CLIPBOARD_FORMAT_MAX and
// CORVANE_CLIPBOARD_CLIP_MAX (bytes) replace the defaults.
ClipboardLimits clipboardLimits()
{
    ClipboardLimits limits;
    bool ok = false;
    const qlonglong format = qEnvironmentVariable("CORVANE_CLIPBOARD_FORMAT_MAX").toLongLong(&ok);
    if (ok && format > 0) {
        limits.formatBytes = format;
    }
    const qlonglong clip = qEnvironmentVariable("CORVANE_CLIPBOARD_CLIP_MAX").toLongLong(&ok);
    if (ok && clip > 0) {
        limits.clipBytes = clip;
    }
    return limits;
}

} // namespace

int main(int argc, char* argv[])
{
    // The program scales its own twips-based layouts by the screen DPI.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "xcb");
    }
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Corvane"));
    QApplication::setQuitOnLastWindowClosed(false);

    const Edition edition = editionFromCode(QStringLiteral(CORVANE_EDITION_CODE));
    X11Windows windows([](WindowId id) {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->internalWinId() != 0 && static_cast<WindowId>(widget->internalWinId()) == id) {
                return true;
            }
        }
        return false;
    });
    X11Shell shell;
    X11Keyboard keyboard;
    X11Clipboard clipboard(ClipboardFormats::markerName(editionCode(edition)),
                           ClipboardFormats::markerTarget(editionCode(edition)),
                           {[](const QImage& image) { return imageToDib(image); },
                            [](const QByteArray& dib) { return dibToImage(dib); },
                            [](const QByteArray& narrow) { return decodeAnsi(narrow); }},
                           clipboardLimits());
    WidgetMessages messages(shell, productName(edition));
    AppFatalExit fatal(messages);
    DataFiles files(fatal, messages);
    SystemClock clock;

    AppContext context(Services {Platform {windows, shell}, files, fatal, messages, clock});
    context.edition = edition;

    FolderEnvironment environment;
    environment.applicationPath = QApplication::applicationDirPath() + QLatin1Char('/');
    environment.dataHome = qEnvironmentVariable("XDG_DATA_HOME");
    environment.u3DocumentPath = qEnvironmentVariable("U3_DEVICE_DOCUMENT_PATH");

    SingleInstance instance(SingleInstance::defaultFolder(), editionCode(edition));
    // The global keys outlive the controller, which releases its grabs when it goes.
    X11GlobalKeys globalKeys;
    globalKeys.ignoreKeysOf(keyboard);
    MainController controller(context, instance, clipboard, keyboard);
    controller.setGlobalKeys(&globalKeys);
    fatal.setCleanUp([&controller] { controller.removeSystemHooks(); });
    QObject::connect(&controller, &MainController::finished, &application, &QApplication::quit);

    TerminationWatcher termination;
    QObject::connect(&termination, &TerminationWatcher::terminationRequested, &controller, &MainController::endSession);
    QObject::connect(&application, &QGuiApplication::commitDataRequest, &controller, [&controller] {
        if (controller.mainWindow()) {
            controller.mainWindow()->setSessionEnding();
        }
    });

    switch (controller.start(environment)) {
    case StartUpResult::AnotherInstanceRuns:
        return EXIT_SUCCESS;
    case StartUpResult::Refused:
        return EXIT_FAILURE;
    case StartUpResult::Running:
        break;
    }
    messages.setParent(controller.mainWindow());
    return application.exec();
}
