#include "TestSupport.h"
#include "WholeProgramFakes.h"
#include "foundation/AppContext.h"
#include "foundation/ClipCaption.h"
#include "foundation/ClipDataFile.h"
#include "foundation/Clock.h"
#include "foundation/DataFiles.h"
#include "foundation/PreviewFile.h"
#include "foundation/SingleInstance.h"
#include "gui/grid/CellGrid.h"
#include "gui/logon/LogonController.h"
#include "gui/shell/MainController.h"
#include "gui/shell/MainWindow.h"
#include "platform/fake/FakeClipboard.h"
#include "platform/fake/FakeKeyboard.h"
#include "platform/fake/FakeShell.h"
#include "platform/fake/FakeWindows.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::test;

namespace {

// The logon windows as the whole main window reaches them: a click on a cell, the Net button.
class LogonWiring : public ::testing::Test, protected WholeProgramFakes
{
protected:
    void SetUp() override
    {
        QDir().mkpath(dataFolder());
        QByteArray options = testData(QStringLiteral("settings/ClipHollin.def"));
        options[27] = 1;
        writeFile(dataFolder() + QStringLiteral("ClipHollin.def"), options);
        windows.addWindow(100, QStringLiteral("Browser"));
        windows.setForeground(100);
    }

    QString dataFolder() const { return environment.applicationPath + QStringLiteral("Corvane_Data/"); }

    // A text clip with its preview: folder "Clips" holds the clipboard area, "Group<n>" sheet n.
    void writeClip(const QString& folder, int number, const QString& text)
    {
        const QString base = dataFolder() + folder + QLatin1Char('/');
        QDir().mkpath(base);
        const bool clipboardArea = folder == QStringLiteral("Clips");
        const QString n = QString::number(number);
        writeFile(
            base + (clipboardArea ? QStringLiteral("Clip") + n + QStringLiteral(".img") : QStringLiteral("Group.") + n),
            ClipDataFile::encodePlainText(text));
        writeFile(
            base + (clipboardArea ? QStringLiteral("Clip") + n + QStringLiteral(".tmb") : QStringLiteral("Thumb.") + n),
            PreviewFile::encodeNew(text.toUtf8(), makeCaption(text)));
    }
};

const QString Set = QStringLiteral("-Begin Logon Clip-\r\nURL=https://bank.example/\r\nWord/PIN 1=1\r\n"
                                   "Word/PIN 2=2\r\nPassword=secret\r\n-End Logon Clip-\r\n");

} // namespace

TEST_F(LogonWiring, AClickOnALogonSetOpensItsWindowAndCtrlLeavesTheSiteClosedForThatClickOnly)
{
    writeClip(QStringLiteral("Group0"), 5, Set);
    writeClip(QStringLiteral("Group0"), 6, QStringLiteral("plain text"));
    MainController controller(context, instance, clipboard, keyboard);
    ASSERT_EQ(controller.start(environment), StartUpResult::Running);
    context.targetWindow = 100;
    CellGrid* grid = controller.mainWindow()->grid();
    LogonController* logon = controller.logon();
    ASSERT_NE(logon, nullptr);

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
    writeClip(QStringLiteral("Clips"), 0, QStringLiteral("www.bank.example\r\n'jo\r\n'secret"));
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
