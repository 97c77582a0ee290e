/*
 * Runs the logon windows against the real X11 clipboard, keyboard and window list, typing into a
 * Tk form that runs as a separate python3 process. LogonX11 wires capture, restore, paste, typing
 * and a LogonController together. A FakeShell records the opened addresses, and a decipher
 * callback returns text the test chooses. SetUp requires the xcb platform, waits until the form is
 * the foreground window and then makes it the paste target. Each test reads the form's entries
 * back from the JSON file the form writes.
 */
#include "KeysTarget.h"
#include "QStringPrinter.h"
#include "TestSupport.h"
#include "WaitUntil.h"
#include "X11Session.h"
#include "capture/ClipCapture.h"
#include "capture/ClipPaste.h"
#include "capture/ClipRestore.h"
#include "capture/ClipboardFormats.h"
#include "capture/ClipboardWatcher.h"
#include "capture/ExcludeList.h"
#include "capture/KeySender.h"
#include "foundation/AnsiText.h"
#include "foundation/AppContext.h"
#include "foundation/ClipDataFile.h"
#include "foundation/ClipStore.h"
#include "foundation/Clock.h"
#include "foundation/DataFiles.h"
#include "foundation/DataFolderGate.h"
#include "foundation/PauseMs.h"
#include "gui/logon/LogonController.h"
#include "logon/LogonTyping.h"
#include "picture/Dib.h"
#include "platform/fake/FakeShell.h"
#include "platform/x11/X11Clipboard.h"
#include "platform/x11/X11Keyboard.h"
#include "platform/x11/X11Windows.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::test;

namespace {

// The user name and password contain braces, plus, caret, percent, tilde, parentheses and
// brackets, so the form's fields show whether each character arrives unchanged.
const QString UserName = QStringLiteral("jo {+^%~} (x)");
const QString Password = QStringLiteral("p{a}s+s^w%o~rd[1]");

// Builds a logon clip with the given URL, Word/PIN 1 of 83512, an optional Word/PIN 2, a user name
// and a password. The final empty string makes the text end with CRLF.
QString logonSet(const QString& address, const QString& secondWordPin = QString())
{
    return QStringList {QStringLiteral("-Begin Logon Clip-"),
                        QStringLiteral("URL=") + address,
                        QStringLiteral("Word/PIN 1=83512"),
                        QStringLiteral("Word/PIN 2=") + secondWordPin,
                        QStringLiteral("User name=") + UserName,
                        QStringLiteral("Password=") + Password,
                        QStringLiteral("-End Logon Clip-"),
                        QString()}
        .join(QStringLiteral("\r\n"));
}

// The Tk log-on form of two entries, in front with the focus in its first entry.
class TkForm
{
public:
    TkForm()
    {
        m_process.setProcessChannelMode(QProcess::ForwardedChannels);
        m_process.start(QStringLiteral("python3"), {QStringLiteral(CORVANE_TK_FORM), path(), Title});
        // The form counts as ready once python3 has started within 5 seconds and the fields file
        // exists within 10 seconds. The file's appearance is the sign that the form is up.
        m_ready = m_process.waitForStarted(5000) && waitUntil([this] { return QFileInfo::exists(path()); }, 10000);
    }
    // The form is asked to terminate first and is killed if it has not finished after 3 seconds.
    ~TkForm()
    {
        m_process.terminate();
        if (!m_process.waitForFinished(3000)) {
            m_process.kill();
            m_process.waitForFinished(3000);
        }
    }

    bool isReady() const { return m_ready; }
    // Reads the form's JSON array of entry texts. A file that cannot be opened gives an empty
    // list, and a value that is not a string becomes an empty string.
    QStringList fields() const
    {
        QFile file(path());
        if (!file.open(QIODevice::ReadOnly)) {
            return {};
        }
        QStringList texts;
        for (const QJsonValue& value : QJsonDocument::fromJson(file.readAll()).array()) {
            texts.append(value.toString());
        }
        return texts;
    }
    // Waits up to 5 seconds for the expected texts, then returns whatever is there, so a failed
    // EXPECT prints the form's actual contents.
    QStringList waitForFields(const QStringList& expected) const
    {
        waitUntil([&] { return fields() == expected; }, 5000);
        return fields();
    }

    static inline const QString Title = QStringLiteral("Bank sign-in");

private:
    QString path() const { return m_folder.filePath(QStringLiteral("fields.json")); }

    QTemporaryDir m_folder;
    QProcess m_process;
    bool m_ready = false;
};

// The logon windows on the real X11 clipboard, keyboard and windows, typing into the Tk form; the shell
// only records the web sites it is asked to open.
class LogonX11 : public ::testing::Test
{
protected:
    // X11Windows gets a callback that returns false for every window id. The body creates the
    // Clips folder, loads sheet 0 and registers the clipboard formats before any test runs.
    LogonX11()
        : windows([](WindowId) { return false; })
        , files(fatal, messages)
        , context(Services {Platform {windows, shell}, files, fatal, messages, clock})
    {
        context.dataFolder = folder.path();
        context.productName = QStringLiteral("Corvane");
        context.options = OptionsRecord::defaults();
        context.view.autoMinimize = 0;
        QDir().mkpath(folder.file(QStringLiteral("Clips")));
        store.loadSheet(0);
        formats.registerFormats();
    }

    void SetUp() override
    {
        ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
        ASSERT_TRUE(form.isReady());
        ASSERT_TRUE(
            waitUntil([this] { return windows.windowTitle(windows.foregroundWindow()) == TkForm::Title; }, 5000));
        context.targetWindow = windows.foregroundWindow();
    }

    // Writes the text as a plain text clip file, Group.1, in the data folder and returns its path
    // for paste().
    QString clip(const QString& text)
    {
        const QString path = folder.file(QStringLiteral("Group.1"));
        writeFile(path, ClipDataFile::encodePlainText(text));
        return path;
    }

    // What another program reads from the clipboard as text.
    QString clipboardText() const
    {
        return QString::fromUtf8(X11Session::current()->readClipboard(QStringLiteral("UTF8_STRING")));
    }

    // Members are built in declaration order, and many take references to earlier ones. restore's
    // callbacks reach logon, which is declared later, and they run only when a test pastes. form
    // comes last, so the Tk process starts after everything else and is destroyed first.
    TempFolder folder;
    X11Windows windows;
    X11Keyboard keyboard;
    X11Clipboard clipboard {ClipboardFormats::markerName(QStringLiteral("PO")),
                            ClipboardFormats::markerTarget(QStringLiteral("PO")),
                            {[](const QImage& image) { return imageToDib(image); },
                             [](const QByteArray& dib) { return dibToImage(dib); },
                             [](const QByteArray& narrow) { return decodeAnsi(narrow); }}};
    FakeShell shell;
    ThrowingFatal fatal;
    RecordingMessages messages;
    SystemClock clock;
    DataFiles files;
    AppContext context;
    ClipboardFormats formats {clipboard, QStringLiteral("PO")};
    ClipStore store {files, folder.path(), folder.path(), context.options};
    ExcludeList exclude;
    ClipCapture capture {clipboard, formats, store, context.options, exclude, QDir::homePath(), {}};
    DataFolderGate gate;
    ClipboardWatcher watcher {context, clipboard, capture, clock, gate, {}};
    // Whatever clip text restore hands to the decipher callback, the callback returns this value.
    std::optional<QString> deciphered;
    ClipRestore restore {clipboard,
                         formats,
                         files,
                         context.options,
                         folder.path(),
                         QDir::homePath(),
                         {{},
                          [this](const QString&) { return deciphered; },
                          [this](const QString& text) { logon.openLogonSet(text); },
                          {},
                          {}}};
    KeySender sender {keyboard};
    PasteEngine engine {context,
                        sender,
                        clipboard,
                        {{}, [this](const QList<ClipFormatData>& records) { return formats.putMarked(records); }, {}}};
    ClipPaste paste {context, restore, engine, watcher, gate, {}};
    LogonTyping typing {context, engine, restore, formats, clipboard, watcher};
    LogonController logon {context, typing, nullptr, {}};
    TkForm form;
};

} // namespace

TEST_F(LogonX11, AnEncryptedLogonSetFillsTheFormAndLeavesNoSecretOnTheClipboard)
{
    // The clip carries the Encrypted marker. The LogonSet outcome and the opened address show that
    // the deciphered set reached the controller instead of being pasted as text.
    deciphered = logonSet(QStringLiteral("https://bank.example/sign-in"));
    PasteRequest direct;
    direct.directPaste = true;
    EXPECT_EQ(paste.paste(clip(QStringLiteral(" $$Encrypted$$ v1:AAAA")), direct), PasteOutcome::LogonSet);
    EXPECT_EQ(shell.openedUrls(), QList<QUrl> {QUrl(QStringLiteral("https://bank.example/sign-in"))});
    LogonSetWindow* window = logon.logonSetWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    // The window comes forward, as the user sees it before clicking an item.
    ASSERT_TRUE(waitUntil([&] { return windows.foregroundWindow() == static_cast<WindowId>(window->winId()); }, 5000));
    EXPECT_EQ(form.fields(), QStringList({QString(), QString()}));

    // A left click fills: the field is emptied, the item pasted, then Tab moves to the next field.
    window->pasteItem(0, false);
    window->pasteItem(1, false);
    // waitForFields gives the X11 key events time to reach the form.
    EXPECT_EQ(form.waitForFields({UserName, Password}), QStringList({UserName, Password}));
    EXPECT_EQ(window->status(), QString());

    // Tab from the password went round to the user name: "I" replaces it with characters 2 and 5.
    window->positionBox(0)->setText(QStringLiteral("25"));
    window->pressCharacterButton(0, QStringLiteral("I"));
    EXPECT_EQ(form.waitForFields({QStringLiteral("32"), Password}), QStringList({QStringLiteral("32"), Password}));

    // The form had its time to fetch the password; then it goes.
    ASSERT_TRUE(waitUntil([this] { return !typing.hasPendingSecret(); }, LogonTyping::ClearDelayMs + 2000));
    const QString left = clipboardText();
    EXPECT_FALSE(left.contains(Password));
    EXPECT_FALSE(left.contains(UserName));
    EXPECT_TRUE(messages.warnings.isEmpty());
}

TEST_F(LogonX11, OnlyWebAddressesAreOpened)
{
    // A file URL, a javascript URL and an address without a scheme are each refused with one
    // warning that names them. The warnings are cleared before each open, so the count is per
    // address.
    for (const QString& address : {QStringLiteral("file:///etc/passwd"),
                                   QStringLiteral("javascript:alert(1)"),
                                   QStringLiteral("www.bank.example")}) {
        messages.warnings.clear();
        logon.openLogonSet(logonSet(address));
        EXPECT_TRUE(shell.openedUrls().isEmpty()) << address.toStdString();
        ASSERT_EQ(messages.warnings.size(), 1) << address.toStdString();
        EXPECT_TRUE(messages.warnings[0].contains(address)) << messages.warnings[0].toStdString();
        // The set itself is sound: its window opens all the same.
        EXPECT_NE(logon.logonSetWindow(), nullptr);
    }
}

TEST_F(LogonX11, BadPositionsAndEmptyRowsTypeNothing)
{
    logon.openLogonSet(logonSet(QStringLiteral("http://bank.example")));
    LogonSetWindow* window = logon.logonSetWindow();
    ASSERT_NE(window, nullptr);

    // Position 6 is past the end of the five-digit Word/PIN 1. I, II and D each raise an alert,
    // three in all, and leave a status message.
    window->positionBox(0)->setText(QStringLiteral("6"));
    for (const QString& button : {QStringLiteral("I"), QStringLiteral("II"), QStringLiteral("D")}) {
        window->pressCharacterButton(0, button);
    }
    EXPECT_EQ(shell.alertCount(), 3);
    EXPECT_FALSE(window->status().isEmpty());

    window->positionBox(1)->setText(QStringLiteral("1"));
    window->pressCharacterButton(1, QStringLiteral("I"));
    EXPECT_EQ(messages.warnings, QStringList {QStringLiteral("There is no Word/PIN 2 in this set.")});

    // A badly formatted set: the message, and no window.
    logon.openLogonSet(QStringLiteral("-Begin Logon Clip-\r\nurl=http://bank.example\r\nA=\r\nB=\r\n-End Logon Clip-"));
    EXPECT_EQ(messages.warnings.last(), QStringLiteral("Badly formatted logon clip!\r\n\r\nThe URL= Line is missing"));
    EXPECT_EQ(logon.logonSetWindow(), nullptr);

    // Waits half a second for any stray keys to arrive. The form's entries are still empty, so
    // none of the failures typed anything.
    pauseMs(500);
    EXPECT_EQ(form.fields(), QStringList({QString(), QString()}));
}

TEST_F(LogonX11, TheLogOnWindowTypesItsLinesLiterally)
{
    // The lines contain a plus sign, braces and a tilde, and must arrive exactly as written. The
    // two lines are items 1 and 2 for typeItem().
    logon.showLogonList({QStringLiteral("me+you"), QStringLiteral("{ENTER}~")});
    LogonListWindow* window = logon.logonListWindow();
    ASSERT_NE(window, nullptr);
    // The user sees the window before clicking its items.
    ASSERT_TRUE(waitUntil([&] { return windows.foregroundWindow() == static_cast<WindowId>(window->winId()); }, 5000));
    window->typeItem(1);
    window->typeItem(2);
    EXPECT_EQ(form.waitForFields({QStringLiteral("me+you"), QStringLiteral("{ENTER}~")}),
              QStringList({QStringLiteral("me+you"), QStringLiteral("{ENTER}~")}));
}
