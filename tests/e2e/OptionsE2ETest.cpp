#include "ProgramUnderTest.h"
#include "TestSupport.h"
#include "WaitUntil.h"
#include "foundation/OptionsRecord.h"
#include "foundation/ViewRecord.h"

#include <QFile>
#include <QThread>

#include <functional>
#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::test;

namespace {

QByteArray readData(const ProgramUnderTest& program, const QString& name)
{
    QFile file(program.dataFolder() + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

ViewRecord firstView(const ProgramUnderTest& program)
{
    return ViewRecord::decode(readData(program, QStringLiteral("Views.dat")).left(ViewRecord::Size));
}

} // namespace

// Both dialogs open from the Tools menu and are used with the keyboard alone; a change of the view's
// layout and keyboard method shows in the grid at once and is in Views.dat.
TEST(OptionsE2E, TheDialogsChangeTheGridAndTheFilesFromTheKeyboard)
{
    X11Session session;
    ASSERT_TRUE(session.isRunning());
    ProgramUnderTest program(session);
    program.skipWelcome();
    program.start();
    const QString window = session.waitForWindow(QStringLiteral("^View 1 "));
    ASSERT_FALSE(window.isEmpty());
    const auto xdotool = [&](const QStringList& arguments) { session.run(QStringLiteral("xdotool"), arguments); };
    const auto keys = [&](const QStringList& sequence) {
        xdotool(QStringList {QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("150")} + sequence);
    };
    TempFolder shots;
    const auto shoot = [&](const QString& name) {
        const QString file = shots.file(name);
        session.run(QStringLiteral("import"), {QStringLiteral("-window"), window, file});
        return readFile(file);
    };
    xdotool({QStringLiteral("mousemove"), QStringLiteral("0"), QStringLiteral("0")});
    xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), window});
    ASSERT_TRUE(waitUntil([&] { return firstView(program).clipsVertical == -1; }));
    const QByteArray before = shoot(QStringLiteral("before.png"));
    ASSERT_FALSE(before.isEmpty());

    // Tools, then the item above "Options (Encryption)".
    keys({QStringLiteral("alt+t"), QStringLiteral("Up"), QStringLiteral("Up"), QStringLiteral("Return")});
    ASSERT_FALSE(session.waitForWindow(QStringLiteral("^View 1 Options$")).isEmpty());
    // S: the layout, Left: "No"; K: the keyboard method, Down: "Arrow Keys and Enter".
    keys({QStringLiteral("s"), QStringLiteral("Left"), QStringLiteral("k"), QStringLiteral("Down")});
    EXPECT_TRUE(waitUntil([&] {
        const ViewRecord view = firstView(program);
        return view.clipsVertical == 0 && view.keyboardMethod == 1;
    }));
    keys({QStringLiteral("Escape")});
    EXPECT_TRUE(waitUntil([&] { return session.findWindows(QStringLiteral("^View 1 Options$")).isEmpty(); }));
    xdotool({QStringLiteral("mousemove"), QStringLiteral("0"), QStringLiteral("0")});
    EXPECT_NE(shoot(QStringLiteral("after.png")), before);

    xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), window});
    keys({QStringLiteral("alt+t"), QStringLiteral("g")});
    ASSERT_FALSE(session.waitForWindow(QStringLiteral("^ Options$")).isEmpty());
    // P: the paste mode, Right: "Indirect".
    keys({QStringLiteral("p"), QStringLiteral("Right")});
    EXPECT_TRUE(waitUntil(
        [&] { return OptionsRecord::decode(readData(program, QStringLiteral("ClipHollin.def"))).pasteMode == 1; }));
    keys({QStringLiteral("Escape")});
    EXPECT_TRUE(waitUntil([&] { return session.findWindows(QStringLiteral("^ Options$")).isEmpty(); }));

    // The clip menu of a library cell: Up and Enter widen it on "More", Down walks the right column to its
    // first item that can be chosen, "Options General", then "Options This View".
    xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), window});
    const int libraryRow = 25;
    xdotool({QStringLiteral("mousemove"),
             QStringLiteral("--window"),
             window,
             QStringLiteral("76"),
             QString::number(21 + libraryRow * 15 + 7)});
    QThread::msleep(300);
    xdotool({QStringLiteral("click"), QStringLiteral("3")});
    ASSERT_FALSE(session.waitForWindow(QStringLiteral("^Clip menu$")).isEmpty());
    keys({QStringLiteral("Up"),
          QStringLiteral("Return"),
          QStringLiteral("Down"),
          QStringLiteral("Down"),
          QStringLiteral("Return")});
    EXPECT_FALSE(session.waitForWindow(QStringLiteral("^View 1 Options$")).isEmpty());
    keys({QStringLiteral("Escape")});
    EXPECT_TRUE(waitUntil([&] { return session.findWindows(QStringLiteral("^View 1 Options$")).isEmpty(); }));
}
