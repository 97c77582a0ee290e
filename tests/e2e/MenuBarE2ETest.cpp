#include "ProgramUnderTest.h"
#include "foundation/OptionsRecord.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QThread>

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::test;

namespace {

bool waitUntil(const std::function<bool()>& condition, int timeoutMs = 8000)
{
    const QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired()) {
            return false;
        }
        QThread::msleep(50);
    }
    return true;
}

OptionsRecord readOptions(const ProgramUnderTest& program)
{
    QFile file(program.dataFolder() + QStringLiteral("ClipHollin.def"));
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return OptionsRecord::decode(file.readAll());
}

} // namespace

// The menus open and act from the keyboard alone: Alt and a menu's letter, then an item's letter.
TEST(MenuBarE2E, AccessKeysOpenMenusAndRunTheirItems)
{
    X11Session session;
    ASSERT_TRUE(session.isRunning());
    ProgramUnderTest program(session);
    program.skipWelcome();
    program.start();
    const QString window = session.waitForWindow(QStringLiteral("^View 1 "));
    ASSERT_FALSE(window.isEmpty());
    const auto xdotool = [&](const QStringList& arguments) { session.run(QStringLiteral("xdotool"), arguments); };
    xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), window});
    ASSERT_EQ(readOptions(program).historyOff, 0);

    xdotool({QStringLiteral("key"),
             QStringLiteral("--delay"),
             QStringLiteral("150"),
             QStringLiteral("alt+t"),
             QStringLiteral("h")});
    EXPECT_TRUE(waitUntil([&] { return readOptions(program).historyOff != 0; }));

    xdotool({QStringLiteral("key"),
             QStringLiteral("--delay"),
             QStringLiteral("150"),
             QStringLiteral("alt+v"),
             QStringLiteral("3")});
    EXPECT_FALSE(session.waitForWindow(QStringLiteral("^View 3 ")).isEmpty());
    EXPECT_TRUE(waitUntil([&] { return readOptions(program).currentView == 2; }));
}
