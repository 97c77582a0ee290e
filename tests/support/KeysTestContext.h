#pragma once

#include "TestSupport.h"
#include "foundation/AppContext.h"
#include "foundation/Clock.h"
#include "foundation/DataFiles.h"
#include "platform/fake/FakeShell.h"
#include "platform/fake/FakeWindows.h"

namespace corvane::test {

// A program context on fake windows, with a target window in front of an own main window.
struct KeysTestContext
{
    static constexpr WindowId Target = 100;
    static constexpr WindowId MainWindow = 1;

    KeysTestContext()
        : files(fatal, messages)
        , context(Services {Platform {windows, shell}, files, fatal, messages, clock})
    {
        windows.addWindow(Target, QStringLiteral("Editor"));
        windows.addWindow(MainWindow, QStringLiteral("Main"), true);
        windows.setForeground(Target);
        context.targetWindow = Target;
        context.dataFolder = QStringLiteral("/data/");
    }

    FakeWindows windows;
    FakeShell shell;
    ThrowingFatal fatal;
    RecordingMessages messages;
    SystemClock clock;
    DataFiles files;
    AppContext context;
};

} // namespace corvane::test
