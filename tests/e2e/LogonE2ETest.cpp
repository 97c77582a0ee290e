#include "DataFolderFiles.h"
#include "ProgramUnderTest.h"
#include "QStringPrinter.h"
#include "WaitUntil.h"
#include "foundation/ClipCaption.h"
#include "foundation/ClipDataFile.h"
#include "foundation/PreviewFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QThread>

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::test;

namespace {

// The first clipboard-area cell of the default view at 96 DPI, below a menu bar of 14 to 28 pixels.
constexpr int FirstCellX = 76;
constexpr int FirstCellY = 28;

const QString UserName = QStringLiteral("jo {+^%~}");
const QString Password = QStringLiteral("p{a}s+s^w%o~rd");

// The real program with a logon set in its first cell and a Tk log-on form of two entries as the program the
// user works in.
class LogonE2E : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(session.isRunning());
        program.skipWelcome();
        const QString folder = program.dataFolder() + QStringLiteral("Clips/");
        QDir().mkpath(folder);
        // No address: the test opens no browser.
        const QString set = QStringList {QStringLiteral("-Begin Logon Clip-"),
                                         QStringLiteral("URL="),
                                         QStringLiteral("Word/PIN 1=83512"),
                                         QStringLiteral("Word/PIN 2="),
                                         QStringLiteral("User name=") + UserName,
                                         QStringLiteral("Password=") + Password,
                                         QStringLiteral("-End Logon Clip-"),
                                         QString()}
                                .join(QStringLiteral("\r\n"));
        writeClipFiles(
            program.dataFolder(),
            ClipPlace::ClipboardArea,
            0,
            ClipDataFile::encodePlainText(set),
            PreviewFile::encodeNew(PreviewFile::bodyText(set).toUtf8(), makeCaption(QStringLiteral("Bank"))));
    }

    void TearDown() override
    {
        if (form.state() != QProcess::NotRunning) {
            form.terminate();
            form.waitForFinished(3000);
        }
    }

    QStringList fields() const
    {
        QFile file(formFolder.filePath(QStringLiteral("fields.json")));
        if (!file.open(QIODevice::ReadOnly)) {
            return {};
        }
        QStringList texts;
        for (const QJsonValue& value : QJsonDocument::fromJson(file.readAll()).array()) {
            texts.append(value.toString());
        }
        return texts;
    }

    // Which entry of the form has the focus; -1 before the first.
    int focusedEntry() const
    {
        QFile file(formFolder.filePath(QStringLiteral("fields.json.focus")));
        return file.open(QIODevice::ReadOnly) ? file.readAll().trimmed().toInt() : -1;
    }

    void xdotool(const QStringList& arguments) const { session.run(QStringLiteral("xdotool"), arguments); }

    X11Session session;
    ProgramUnderTest program {session};
    QTemporaryDir formFolder;
    QProcess form;
};

} // namespace

TEST_F(LogonE2E, AClickedLogonSetFillsTheFormFromTheKeyboardAndLeavesNoSecret)
{
    program.start();
    const QString window = session.waitForWindow(QStringLiteral("^View 1 "));
    ASSERT_FALSE(window.isEmpty());
    form.setProcessEnvironment(session.environment());
    form.start(QStringLiteral("python3"),
               {QStringLiteral(CORVANE_TK_FORM),
                formFolder.filePath(QStringLiteral("fields.json")),
                QStringLiteral("Bank sign-in")});
    ASSERT_TRUE(form.waitForStarted(5000));
    const QString formWindow = session.waitForWindow(QStringLiteral("^Bank sign-in$"));
    ASSERT_FALSE(formWindow.isEmpty());
    ASSERT_TRUE(waitUntil([this] { return fields() == QStringList({QString(), QString()}); }));
    ASSERT_TRUE(session.activate(formWindow));
    // The watcher notes the form as the working program on its next tick.
    QThread::msleep(2500);

    xdotool({QStringLiteral("mousemove"),
             QStringLiteral("--window"),
             window,
             QString::number(FirstCellX),
             QString::number(FirstCellY)});
    xdotool({QStringLiteral("click"), QStringLiteral("1")});
    const QString logonWindow = session.waitForWindow(QStringLiteral("^Corvane( Portable)?$"));
    ASSERT_FALSE(logonWindow.isEmpty());
    ASSERT_TRUE(waitUntil([&] { return session.activeWindow() == logonWindow; }));

    // Down to the first item, Enter: the user name fills its field and Tab moves on; the same for the password.
    xdotool({QStringLiteral("key"), QStringLiteral("Down"), QStringLiteral("Return")});
    ASSERT_TRUE(waitUntil([this] { return fields().value(0) == UserName; }))
        << fields().join(QStringLiteral("|")).toStdString();
    // The user goes back to the logon window once the caret has moved on, not while the Tab is on its way.
    ASSERT_TRUE(waitUntil([this] { return focusedEntry() == 1; }));
    xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), logonWindow});
    xdotool({QStringLiteral("key"), QStringLiteral("Down"), QStringLiteral("Return")});
    EXPECT_TRUE(waitUntil([this] {
        return fields() == QStringList({UserName, Password});
    })) << fields().join(QStringLiteral("|")).toStdString();

    // Once the form had time to read it, the password is off the clipboard.
    QThread::msleep(2000);
    const QByteArray left = session.readClipboard(QStringLiteral("UTF8_STRING"));
    EXPECT_FALSE(left.contains(Password.toUtf8()));
    EXPECT_FALSE(left.contains(UserName.toUtf8()));
}
