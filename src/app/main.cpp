/*
 * Parses the command line first and sends every verb except starting the program to a command
 * runner that needs no display and talks to the running instance. Otherwise it builds the X11
 * platform services, the clipboard with its image and text converters, the app context and the
 * single-instance guard, and hands them to MainController. Fatal exits, termination requests and
 * session saves are routed into the controller's lifecycle. The event loop runs only when start
 * reports Running.
 */
#include "capture/ClipboardFormats.h"
#include "cli/CliLimits.h"
#include "cli/CommandLineRunner.h"
#include "foundation/AnsiText.h"
#include "foundation/AppContext.h"
#include "foundation/Clock.h"
#include "foundation/DataFiles.h"
#include "foundation/ProgramLayout.h"
#include "foundation/SingleInstance.h"
#include "gui/shell/AppFatalExit.h"
#include "gui/shell/LifecycleController.h"
#include "gui/shell/MainController.h"
#include "gui/shell/MainWindow.h"
#include "gui/shell/TerminationWatcher.h"
#include "gui/shell/WidgetMessages.h"
#include "picture/Dib.h"
#include "platform/x11/X11Clipboard.h"
#include "platform/x11/X11Display.h"
#include "platform/x11/X11GlobalKeys.h"
#include "platform/x11/X11Keyboard.h"
#include "platform/x11/X11Shell.h"
#include "platform/x11/X11Windows.h"

#include <QApplication>
#include <QFile>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

using namespace corvane;

namespace {

// Help pages and sounds of an installation, relative to the executable's folder.
const QString InstalledResources = QStringLiteral(CORVANE_INSTALLED_RESOURCES);

Edition builtEdition()
{
    return editionFromCode(QStringLiteral(CORVANE_EDITION_CODE));
}

// The command runner and the program derive the socket from the same folder and edition code, so a
// command reaches the instance of its own edition.
QString socketPathOf(Edition edition)
{
    return SingleInstance::socketPath(SingleInstance::defaultFolder(), editionCode(edition));
}

QStringList argumentsOf(int argc, char* argv[])
{
    QStringList arguments;
    // Starts at 1 to leave out the program's own path; each argument is decoded with the local
    // 8-bit encoding.
    for (int i = 1; i < argc; ++i) {
        arguments.append(QString::fromLocal8Bit(argv[i]));
    }
    return arguments;
}

// A command: no display is needed, the running instance does the work.
int runCommand(int argc, char* argv[], const CliCommand& command)
{
    QCoreApplication application(argc, argv);
    const ProgramLayout layout
        = ProgramLayout::find(QCoreApplication::applicationDirPath() + QLatin1Char('/'), InstalledResources);
    CliSetup setup;
    // Help and Version are answered without contacting an instance, so they get no socket, program
    // path or clip limit.
    if (command.verb != CliVerb::Help && command.verb != CliVerb::Version) {
        setup.socketPath = socketPathOf(effectiveEdition(builtEdition(), layout));
        setup.programPath = QCoreApplication::applicationFilePath();
        setup.clipLimit = clipboardLimitsFromEnvironment().clipBytes;
    }
    QFile in;
    QFile out;
    QFile err;
    in.open(stdin, QIODevice::ReadOnly);
    out.open(stdout, QIODevice::WriteOnly);
    // stderr is unbuffered so error text is written at once rather than held back.
    err.open(stderr, QIODevice::WriteOnly | QIODevice::Unbuffered);
    return runCommandLine(command, setup, in, out, err);
}

} // namespace

int main(int argc, char* argv[])
{
    const CliParse parsed = parseCommandLine(argumentsOf(argc, argv));
    // Usage errors are reported before any application object or display is created.
    if (!parsed.ok()) {
        QFile err;
        err.open(stderr, QIODevice::WriteOnly | QIODevice::Unbuffered);
        return reportUsageError(parsed.error, err);
    }
    if (parsed.command.verb != CliVerb::StartProgram) {
        return runCommand(argc, argv, parsed.command);
    }

    // The program scales its own twips-based layouts by the screen DPI.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    chooseX11Platform();
    // A missing or unusable display ends the program with a message on stderr and a failure
    // status, before QApplication is constructed.
    if (const QString problem = x11DisplayProblem(); !problem.isEmpty()) {
        std::fprintf(stderr, "corvane: %s\n", qPrintable(problem));
        return EXIT_FAILURE;
    }
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Corvane"));
    // Closing the last window does not quit; the program ends when MainController emits finished.
    QApplication::setQuitOnLastWindowClosed(false);

    const ProgramLayout layout
        = ProgramLayout::find(QApplication::applicationDirPath() + QLatin1Char('/'), InstalledResources);
    const Edition edition = effectiveEdition(builtEdition(), layout);
    X11Windows windows([](WindowId id) {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            // Widgets without a native window report id 0 and are skipped; the callback tells
            // whether a window id belongs to one of this program's own top-level widgets.
            if (widget->internalWinId() != 0 && static_cast<WindowId>(widget->internalWinId()) == id) {
                return true;
            }
        }
        return false;
    });
    X11Shell shell;
    X11Keyboard keyboard;
    // The marker name and target are derived from the edition code, so different editions get
    // different markers.
    X11Clipboard clipboard(ClipboardFormats::markerName(editionCode(edition)),
                           ClipboardFormats::markerTarget(editionCode(edition)),
                           {[](const QImage& image) { return imageToDib(image); },
                            [](const QByteArray& dib) { return dibToImage(dib); },
                            [](const QByteArray& narrow) { return decodeAnsi(narrow); }},
                           clipboardLimitsFromEnvironment());
    WidgetMessages messages(shell, productName(edition));
    AppFatalExit fatal(messages);
    DataFiles files(fatal, messages);
    SystemClock clock;

    AppContext context(Services {Platform {windows, shell}, files, fatal, messages, clock});
    context.edition = edition;

    FolderEnvironment environment;
    environment.applicationPath = QApplication::applicationDirPath() + QLatin1Char('/');
    environment.resourcePath = layout.resourcePath;
    environment.dataHome = qEnvironmentVariable("XDG_DATA_HOME");
    environment.u3DocumentPath = qEnvironmentVariable("U3_DEVICE_DOCUMENT_PATH");

    SingleInstance instance(SingleInstance::defaultFolder(), editionCode(edition));
    // The global keys outlive the controller, which releases its grabs when it goes.
    X11GlobalKeys globalKeys;
    globalKeys.ignoreKeysOf(keyboard);
    MainController controller(context, instance, clipboard, keyboard);
    controller.setGlobalKeys(&globalKeys);
    // On a fatal exit the lifecycle's system hooks are removed first; before a lifecycle exists
    // this does nothing.
    fatal.setCleanUp([&controller] {
        if (LifecycleController* lifecycle = controller.lifecycle()) {
            lifecycle->removeSystemHooks();
        }
    });
    QObject::connect(&controller, &MainController::finished, &application, &QApplication::quit);
    messages.followMainWindowOf(controller);

    TerminationWatcher termination;
    // A termination request ends the session through the lifecycle, if one exists yet.
    QObject::connect(&termination, &TerminationWatcher::terminationRequested, &controller, [&controller] {
        if (LifecycleController* lifecycle = controller.lifecycle()) {
            lifecycle->endSession();
        }
    });
    // When the session manager asks for data to be saved, the main window is told that the session
    // is ending.
    QObject::connect(&application, &QGuiApplication::commitDataRequest, &controller, [&controller] {
        if (controller.mainWindow()) {
            controller.mainWindow()->setSessionEnding();
        }
    });

    // Another running instance gives a success exit, and a refused start gives a failure exit;
    // only Running enters the event loop.
    switch (controller.start(environment)) {
    case StartUpResult::AnotherInstanceRuns:
        return EXIT_SUCCESS;
    case StartUpResult::Refused:
        return EXIT_FAILURE;
    case StartUpResult::Running:
        break;
    }
    return application.exec();
}
