#pragma once

#include "TestSupport.h"
#include "foundation/AppContext.h"
#include "foundation/Clock.h"
#include "foundation/DataFiles.h"
#include "foundation/DataFolder.h"
#include "foundation/SingleInstance.h"
#include "platform/fake/FakeClipboard.h"
#include "platform/fake/FakeKeyboard.h"
#include "platform/fake/FakeShell.h"
#include "platform/fake/FakeWindows.h"

namespace corvane::test {

// What the whole program runs on in a test: a private application folder (its portable data folder
// inside), the fake platform, the recording messages and the context; a test's fixture derives from it and
// starts a MainController over them.
struct WholeProgramFakes
{
    TempFolder root;
    TempFolder runtime;
    FolderEnvironment environment {root.file(QStringLiteral("app/")), QString(), QString()};
    FakeWindows windows;
    FakeShell shell;
    FakeClipboard clipboard;
    FakeKeyboard keyboard;
    ThrowingFatal fatal;
    RecordingMessages messages;
    DataFiles files {fatal, messages};
    SystemClock clock;
    AppContext context {Services {Platform {windows, shell}, files, fatal, messages, clock}};
    SingleInstance instance {runtime.path(), QStringLiteral("PO")};

    // The portable data folder inside the application folder.
    QString dataFolder() const { return environment.applicationPath + QStringLiteral("Corvane_Data/"); }
};

} // namespace corvane::test
