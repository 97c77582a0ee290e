/*
 * Drives the program with xdotool key presses alone and checks each menu item's effect in the
 * options record of the data folder: one toggle and one view switch.
 */
#include "DataFolderFiles.h"
#include "ProgramUnderTest.h"
#include "WaitUntil.h"
#include "foundation/OptionsRecord.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::test;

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
    // History starts on, so a nonzero value afterwards can only come from the key presses below.
    ASSERT_EQ(readOptions(program.dataFolder()).historyOff, 0);

    // The 150 ms between keys gives the menu time to open before its item's letter arrives.
    xdotool({QStringLiteral("key"),
             QStringLiteral("--delay"),
             QStringLiteral("150"),
             QStringLiteral("alt+t"),
             QStringLiteral("h")});
    EXPECT_TRUE(waitUntil([&] { return readOptions(program.dataFolder()).historyOff != 0; }));

    xdotool({QStringLiteral("key"),
             QStringLiteral("--delay"),
             QStringLiteral("150"),
             QStringLiteral("alt+v"),
             QStringLiteral("3")});
    EXPECT_FALSE(session.waitForWindow(QStringLiteral("^View 3 ")).isEmpty());
    // currentView counts from zero, so the window titled View 3 is stored as 2.
    EXPECT_TRUE(waitUntil([&] { return readOptions(program.dataFolder()).currentView == 2; }));
}
