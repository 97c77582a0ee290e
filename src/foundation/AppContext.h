#pragma once

#include "foundation/Edition.h"
#include "foundation/OptionsRecord.h"
#include "foundation/ScreenGeometry.h"
#include "foundation/SheetNames.h"
#include "foundation/TxtOptions.h"
#include "foundation/ViewRecord.h"
#include "platform/Platform.h"
#include "platform/WindowsPort.h"

#include <QString>

#include <optional>

namespace corvane {

class Clock;
class DataFiles;
class FatalExit;
class UserMessages;

// The services one run of the program is built on. They outlive the context.
struct Services
{
    Platform platform;
    DataFiles& files;
    FatalExit& fatal;
    UserMessages& messages;
    Clock& clock;
};

// The program-wide state, made by start-up and passed by reference to whoever needs it.
struct AppContext
{
    explicit AppContext(Services built)
        : services(built)
    { }

    Services services;

    Edition edition = Edition::Portable;
    QString productName;
    QString applicationPath; // ends in "/"
    QString resourcePath; // help pages and sounds; ends in "/"
    SystemInfo system;
    ScreenMetrics metrics;
    ScreenArea screen; // twips
    double screenScale = 1.0;
    QString profileFolder;
    QString defaultDataFolder; // ends in "/"
    QString dataFolder; // ends in "/"

    OptionsRecord options;
    ViewRecord view; // the current view, options.currentView
    bool cellNumbers = false;
    TxtOptions viewTxt;
    SheetNames sheetNames;

    bool restartFlag = false;
    // Set when the year planner was open as a restore or move made the program reload: it opens again on the
    // new data, minimised (true) or shown (false) as it was.
    std::optional<bool> plannerReopensMinimized;
    bool trayExitRequested = false;
    WindowId targetWindow = 0;
    QString targetTitle;
    // One paste from a library cell with Ctrl held: a logon set it opens leaves its web site closed.
    bool skipLogonUrl = false;

    int currentView() const { return options.currentView; }
};

} // namespace corvane
