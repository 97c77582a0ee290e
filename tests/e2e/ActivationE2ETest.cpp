/*
 * Checks on its own X11 session that the activation key toggles the main window. Pressed over
 * another program, it brings the window forward. Pressed again, it sends the window away
 * minimised, and a third press restores it and makes it active.
 */
#include "DataFolderFiles.h"
#include "ProgramUnderTest.h"
#include "WaitUntil.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::test;

namespace { } // namespace

TEST(ActivationE2E, TheActivationKeyBringsTheWindowUpSendsItAwayAndBringsItBack)
{
    X11Session session;
    ASSERT_TRUE(session.isRunning());
    ProgramUnderTest program(session);
    program.skipWelcome();
    // Written before start, so the program runs with Ctrl+Alt+K as its key from the first press.
    writeOptions(program.dataFolder(), [](OptionsRecord& options) {
        options.hotKeyCode = 75; // the letter K
        options.hotKeyModifier = 3; // Ctrl + Alt
    });

    program.start();
    const QString mainWindow = session.waitForWindow(QStringLiteral("^View 1 "));
    ASSERT_FALSE(mainWindow.isEmpty());

    QTemporaryDir folder;
    QProcess target;
    target.setProcessEnvironment(session.environment());
    // A separate window made active first gives the first press another program to bring the main
    // window up over.
    target.start(QStringLiteral("python3"),
                 {QStringLiteral(ACTIVATION_TARGET),
                  folder.filePath(QStringLiteral("text")),
                  QStringLiteral("Working program")});
    const QString working = session.waitForWindow(QStringLiteral("^Working program$"));
    ASSERT_FALSE(working.isEmpty());
    ASSERT_TRUE(session.activate(working));

    session.run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("ctrl+alt+k")});
    EXPECT_TRUE(waitUntil([&] { return session.activeWindow() == mainWindow; }, 10000));

    session.run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("ctrl+alt+k")});
    // This only checks that the main window lost the focus; the next wait checks through WM_STATE
    // that it was minimised.
    EXPECT_TRUE(waitUntil([&] { return session.activeWindow() != mainWindow; }, 10000));

    // Sent away, it is minimised; the key restores it and brings it forward again.
    EXPECT_TRUE(waitUntil(
        [&] {
            // xprop prints the window's WM_STATE, which reads Iconic while the window is
            // minimised.
            return session.run(QStringLiteral("xprop"), {QStringLiteral("-id"), mainWindow, QStringLiteral("WM_STATE")})
                .contains(QStringLiteral("Iconic"));
        },
        10000));
    session.run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("ctrl+alt+k")});
    EXPECT_TRUE(waitUntil([&] { return session.activeWindow() == mainWindow; }, 10000));

    target.terminate();
    target.waitForFinished(3000);
}
