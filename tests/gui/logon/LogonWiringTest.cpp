/*
 * Reaches the logon windows through the whole main window, by a cell's paste request and by the
 * Net button on a running MainController. A window with id 100 is in front and is made the target
 * once the controller has started. Clips are written before the controller starts, so it loads
 * them.
 */
#include "MainWindowFixture.h"
#include "gui/grid/CellGrid.h"
#include "gui/logon/LogonController.h"
#include "gui/shell/MainWindow.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::test;

namespace {

// The logon windows as the whole main window reaches them: a click on a cell, the Net button.
class LogonWiring : public MainWindowFixture
{
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        // Window 100, titled Browser, is put in front so that each test can make it the paste
        // target.
        windows.addWindow(100, QStringLiteral("Browser"));
        windows.setForeground(100);
    }
};

// A logon set with one Password item, ending in CRLF.
const QString Set = QStringLiteral("-Begin Logon Clip-\r\nURL=https://bank.example/\r\nWord/PIN 1=1\r\n"
                                   "Word/PIN 2=2\r\nPassword=secret\r\n-End Logon Clip-\r\n");

} // namespace

TEST_F(LogonWiring, AClickOnALogonSetOpensItsWindowAndCtrlLeavesTheSiteClosedForThatClickOnly)
{
    writeClip(0, 5, Set);
    writeClip(0, 6, QStringLiteral("plain text"));
    MainController controller(context, instance, clipboard, keyboard);
    ASSERT_EQ(controller.start(environment), StartUpResult::Running);
    context.targetWindow = 100;
    CellGrid* grid = controller.mainWindow()->grid();
    LogonController* logon = controller.logon();
    ASSERT_NE(logon, nullptr);

    // The true argument is the Ctrl+click. The set's window opens, no address is opened, and the
    // one-off skip flag is already cleared again.
    emit grid->pasteRequested({CellArea::Library, 5}, true);
    ASSERT_TRUE(logon->isLogonSetOpen());
    EXPECT_TRUE(shell.openedUrls().isEmpty());
    EXPECT_FALSE(context.skipLogonUrl);
    // Using a logon set types nothing and puts nothing on the clipboard.
    EXPECT_TRUE(keyboard.events().isEmpty());
    EXPECT_FALSE(clipboard.ownsContent());

    // A Ctrl+click on another clip does not carry over to the next logon set.
    emit grid->pasteRequested({CellArea::Library, 6}, true);
    emit grid->pasteRequested({CellArea::Library, 5}, false);
    EXPECT_EQ(shell.openedUrls(), QList<QUrl> {QUrl(QStringLiteral("https://bank.example/"))});
    EXPECT_TRUE(logon->isLogonSetOpen());
}

TEST_F(LogonWiring, NetOpensTheAddressAndTheLogOnWindowOfTheApostropheLines)
{
    writeClip(ClipPlace::ClipboardArea, 0, QStringLiteral("www.bank.example\r\n'jo\r\n'secret"));
    MainController controller(context, instance, clipboard, keyboard);
    ASSERT_EQ(controller.start(environment), StartUpResult::Running);
    context.targetWindow = 100;
    emit controller.mainWindow()->grid()->buttonClicked(CellButton::Net, Qt::LeftButton, {CellArea::Clipboard, 0});
    EXPECT_EQ(shell.openedUrls(), QList<QUrl> {QUrl(QStringLiteral("http://www.bank.example"))});
    ASSERT_TRUE(controller.logon()->isLogonListOpen());
    EXPECT_FALSE(controller.mainWindow()->isVisible());
    controller.logon()->closeLogonList();
    EXPECT_TRUE(controller.mainWindow()->isVisible());
}
