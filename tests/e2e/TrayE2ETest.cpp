#include "ProgramUnderTest.h"
#include "WaitUntil.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <gtest/gtest.h>

using namespace corvane::test;

namespace {

// The program on a display with openbox, with or without a tray host (trayer, an XEmbed tray).
class TrayE2E : public ::testing::Test
{
protected:
    void startProgram(bool withTray)
    {
        ASSERT_TRUE(session.isRunning());
        if (withTray) {
            tray.setProcessEnvironment(session.environment());
            tray.start(QStringLiteral("trayer"),
                       {QStringLiteral("--edge"),
                        QStringLiteral("bottom"),
                        QStringLiteral("--align"),
                        QStringLiteral("right"),
                        QStringLiteral("--widthtype"),
                        QStringLiteral("pixel"),
                        QStringLiteral("--width"),
                        QStringLiteral("100"),
                        QStringLiteral("--height"),
                        QStringLiteral("32")});
            ASSERT_TRUE(tray.waitForStarted(5000));
            // A tray host starts slowly on a busy machine.
            ASSERT_FALSE(session.waitForWindow(QStringLiteral("^panel$"), 30000).isEmpty())
                << "trayer " << (tray.state() == QProcess::Running ? "running" : "ended") << ": "
                << tray.readAllStandardError().toStdString();
        }
        program.skipWelcome();
        program.start();
        window = session.waitForWindow(QStringLiteral("^View 1 "));
        ASSERT_FALSE(window.isEmpty());
        ASSERT_TRUE(session.activate(window));
    }

    void TearDown() override
    {
        if (tray.state() != QProcess::NotRunning) {
            tray.kill();
            tray.waitForFinished(3000);
        }
    }

    void xdotool(const QStringList& arguments) const { session.run(QStringLiteral("xdotool"), arguments); }

    QString property(const QString& windowId, const QString& name) const
    {
        return session.run(QStringLiteral("xprop"), {QStringLiteral("-id"), windowId, name});
    }

    bool isIconic(const QString& windowId) const
    {
        return property(windowId, QStringLiteral("WM_STATE")).contains(QStringLiteral("window state: Iconic"));
    }

    bool isNormal(const QString& windowId) const
    {
        return property(windowId, QStringLiteral("WM_STATE")).contains(QStringLiteral("window state: Normal"));
    }

    // The icon's window is the program's window that the tray host has taken in as a child of its panel.
    QString trayIconWindow() const
    {
        const QStringList lines
            = session.run(QStringLiteral("xwininfo"), {QStringLiteral("-root"), QStringLiteral("-tree")})
                  .split(QLatin1Char('\n'));
        const QRegularExpression id(QStringLiteral("^\\s*(0x[0-9a-f]+)"));
        for (qsizetype panel = 0; panel < lines.size(); ++panel) {
            if (!lines[panel].contains(QStringLiteral("(\"panel\" \"trayer\")"))) {
                continue;
            }
            const qsizetype panelDepth = lines[panel].indexOf(QStringLiteral("0x"));
            for (qsizetype line = panel + 1; line < lines.size(); ++line) {
                const qsizetype depth = lines[line].indexOf(QStringLiteral("0x"));
                if (depth < 0) {
                    continue; // a count of children
                }
                if (depth <= panelDepth) {
                    break;
                }
                if (lines[line].contains(QStringLiteral("(\"corvane\" \"Corvane\")"))) {
                    return id.match(lines[line]).captured(1);
                }
            }
        }
        return {};
    }

    // A menu of the program is open: its drop-down window is on the screen.
    bool isMenuOpen() const
    {
        const QStringList windows = session
                                        .run(QStringLiteral("xdotool"),
                                             {QStringLiteral("search"),
                                              QStringLiteral("--onlyvisible"),
                                              QStringLiteral("--class"),
                                              QStringLiteral("corvane")})
                                        .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        return std::any_of(windows.cbegin(), windows.cend(), [this](const QString& id) {
            return property(id, QStringLiteral("_NET_WM_WINDOW_TYPE")).contains(QStringLiteral("_DROPDOWN_MENU"));
        });
    }

    // Opens a menu of the main window with its access key. As a user who sees no menu come up, the test brings
    // the window to the front if it is not there and presses the key again.
    bool openMenu(const QString& accessKey) const
    {
        for (int attempt = 0; attempt < 3; ++attempt) {
            if (session.activeWindow() != window && !session.activate(window)) {
                continue;
            }
            xdotool({QStringLiteral("key"), accessKey});
            if (waitUntil([this] { return isMenuOpen(); }, 5000)) {
                return true;
            }
        }
        return false;
    }

    void clickTrayIcon(const QString& icon) const
    {
        xdotool({QStringLiteral("mousemove"),
                 QStringLiteral("--window"),
                 icon,
                 QStringLiteral("8"),
                 QStringLiteral("8"),
                 QStringLiteral("click"),
                 QStringLiteral("1")});
    }

    X11Session session;
    ProgramUnderTest program {session};
    QProcess tray;
    QString window;
};

} // namespace

// A click on the icon brings the minimised window back; a second click, with the window in front, sends
// it away again, as the activation key does.
TEST_F(TrayE2E, IconClickRestoresTheMinimisedWindowAndSendsItAway)
{
    ASSERT_NO_FATAL_FAILURE(startProgram(true));
    QString icon;
    ASSERT_TRUE(waitUntil([&] { return !(icon = trayIconWindow()).isEmpty(); })) << "no icon in the tray";

    xdotool({QStringLiteral("windowminimize"), QStringLiteral("--sync"), window});
    ASSERT_TRUE(waitUntil([&] { return isIconic(window); }));
    // Nothing but the click may bring it back.
    QThread::msleep(1000);
    ASSERT_TRUE(isIconic(window));

    clickTrayIcon(icon);
    EXPECT_TRUE(waitUntil([&] { return isNormal(window) && session.activeWindow() == window; }));

    clickTrayIcon(icon);
    EXPECT_TRUE(waitUntil([&] { return isIconic(window); }));
}

// With a question open, a click on the icon brings that question forward and does nothing else.
TEST_F(TrayE2E, IconClickWithADialogOpenOnlyBringsTheDialogForward)
{
    ASSERT_NO_FATAL_FAILURE(startProgram(true));
    QString icon;
    ASSERT_TRUE(waitUntil([&] { return !(icon = trayIconWindow()).isEmpty(); })) << "no icon in the tray";

    // The Help menu's last item.
    ASSERT_TRUE(openMenu(QStringLiteral("alt+h"))) << "no Help menu";
    xdotool({QStringLiteral("key"),
             QStringLiteral("--delay"),
             QStringLiteral("300"),
             QStringLiteral("Up"),
             QStringLiteral("Return")});
    const QString about = session.waitForWindow(QStringLiteral("^About Corvane$"), 20000);
    ASSERT_FALSE(about.isEmpty()) << "no About box";

    // Another program takes the front.
    QTemporaryDir scratch;
    QProcess other;
    other.setProcessEnvironment(session.environment());
    other.start(
        QStringLiteral("python3"),
        {QStringLiteral(TRAY_OTHER_PROGRAM), scratch.filePath(QStringLiteral("text")), QStringLiteral("Other")});
    ASSERT_TRUE(other.waitForStarted(5000));
    const QString otherWindow = session.waitForWindow(QStringLiteral("^Other$"));
    ASSERT_FALSE(otherWindow.isEmpty());
    xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), otherWindow});
    ASSERT_TRUE(waitUntil([&] { return session.activeWindow() == otherWindow; }));

    clickTrayIcon(icon);
    EXPECT_TRUE(waitUntil([&] { return session.activeWindow() == about; }));
    // The main window neither went away nor took the front from its own question.
    QThread::msleep(500);
    EXPECT_TRUE(isNormal(window));
    EXPECT_EQ(session.activeWindow(), about);
    EXPECT_FALSE(session.findWindows(QStringLiteral("^About Corvane$")).isEmpty());

    other.terminate();
    other.waitForFinished(3000);
}

// With no tray host, the window keeps its task bar entry and a minimised window is only iconified, so
// the task bar (or the window manager's list) can always bring it back.
TEST_F(TrayE2E, WithoutATrayTheWindowStaysReachable)
{
    ASSERT_NO_FATAL_FAILURE(startProgram(false));
    EXPECT_TRUE(trayIconWindow().isEmpty());
    EXPECT_FALSE(property(window, QStringLiteral("_NET_WM_STATE")).contains(QStringLiteral("SKIP_TASKBAR")));
    EXPECT_TRUE(property(window, QStringLiteral("_NET_WM_WINDOW_TYPE")).contains(QStringLiteral("_NORMAL")));

    xdotool({QStringLiteral("windowminimize"), QStringLiteral("--sync"), window});
    ASSERT_TRUE(waitUntil([&] { return isIconic(window); }));
    xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), window});
    EXPECT_TRUE(waitUntil([&] { return isNormal(window) && session.activeWindow() == window; }));
}
