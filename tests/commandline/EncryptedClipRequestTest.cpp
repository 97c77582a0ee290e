/*
 * Drives the real program's command line against an instance served in the test's event loop, to
 * check how a request for an encrypted clip is decided. The fixture wires the real store, capture,
 * restore and paste engines over a fake clipboard and keyboard. It writes one encrypted clip with
 * the caption "Bank login", and hands the controller AnsweredPrompts in place of the user. Each
 * case sets the log-on state and the encryption option, then starts the client and serves it until
 * it ends. It then checks which prompt was raised, what the prompt said, what the client received
 * and how it exited.
 */
#include "DataFolderFiles.h"
#include "QStringPrinter.h"
#include "SafetyTestSupport.h"
#include "WaitUntil.h"
#include "capture/ClipCapture.h"
#include "capture/ClipPaste.h"
#include "capture/ClipRestore.h"
#include "capture/ClipboardFormats.h"
#include "capture/ClipboardWatcher.h"
#include "capture/ExcludeList.h"
#include "capture/KeySender.h"
#include "capture/PasteEngine.h"
#include "commandline/ClipRequest.h"
#include "commandline/ClipRequestPrompts.h"
#include "commandline/CommandLineController.h"
#include "foundation/AppContext.h"
#include "foundation/ClipStore.h"
#include "foundation/Clock.h"
#include "foundation/DataFolderGate.h"
#include "foundation/PreviewFile.h"
#include "foundation/SingleInstance.h"
#include "platform/ClipboardMapping.h"
#include "platform/fake/FakeClipboard.h"
#include "platform/fake/FakeKeyboard.h"
#include "platform/fake/FakeWindows.h"
#include "safety/ClipDecryption.h"
#include "safety/CommandLineAccess.h"

#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::test;

namespace {

// The password the session is set to, and the one prompts.logOn gives back when a case answers the
// password prompt.
const QString MasterPassword = QStringLiteral("master pass");
const QString Secret = QStringLiteral("the bank's PIN is 4711");

// How the test answers whichever prompt the request raises.
enum class Answer {
    Yes, // "Yes", or the right password
    No, // "No" or closing the question, or cancelling the password prompt
    ClientLeaves, // the client is killed while the prompt is open; then the user says yes
};

// The prompts as the test answers them, keeping what each said.
class AnsweredPrompts : public ClipRequestPrompts
{
public:
    // Keeps the question so the test can check how many were asked and their wording, then decides
    // by the case's answer.
    bool allowClip(const ClipRequest& request) override
    {
        questions.append(request.question());
        return answer();
    }
    bool logOnForClip(const ClipRequest& request) override
    {
        logOnReasons.append(request.logOnReason());
        // The password is tried only when answer() is not No. ClientLeaves kills the client and
        // then answers yes, so the session does log on after the client has gone.
        return answer() && logOn();
    }

    // Set by each case before its client starts; for ClientLeaves it kills the client from inside
    // the prompt.
    std::function<bool()> answer;
    std::function<bool()> logOn;
    QStringList questions;
    QStringList logOnReasons;
};

// A running instance in the test's event loop, on the real engines over a fake clipboard and keyboard, with
// the real program's command line as its client.
class EncryptedClipRequest : public ::testing::Test
{
protected:
    // The data folder goes into the context and files first, then the session gets its password,
    // and only then can the clip be encrypted. It is written at sheet 0, cell 0, which the command
    // line calls 1:1. The controller is built last, over engines that are all members by then.
    EncryptedClipRequest()
    {
        context.dataFolder = dataFolder;
        files.setDataFolder(dataFolder);
        formats.registerFormats();
        session.setMasterPassword(MasterPassword);
        writeClip(dataFolder, 0, 0, *session.encryptText(Secret), PreviewTrailer {QStringLiteral("Bank login"), 0});
        // Logging on with the master password stands for the user typing the right password into
        // the prompt.
        prompts.logOn = [this] { return session.logOn(MasterPassword) == EncryptionSession::Check::Accepted; };
        controller.emplace(
            instance,
            context,
            InstanceCommandEngines {store, session, prompts, watcher, restore, capture, clipPaste, paste, gate},
            InstanceCommandHooks {[] {}, [] {}});
    }

    void SetUp() override
    {
        // The client finds the instance through XDG_RUNTIME_DIR pointed at the same runtime
        // folder, so the claim must succeed before any client starts.
        ASSERT_EQ(instance.claim(), SingleInstance::Claim::Claimed) << instance.failureText().toStdString();
    }

    // Starts the real program's command line against this instance; no display, so it can start nothing.
    void startClient(const QString& verb)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        environment.remove(QStringLiteral("DISPLAY"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        client.setProcessEnvironment(environment);
        // Every request names cell 1:1, the only clip the fixture writes.
        client.start(QStringLiteral(CORVANE_PROGRAM), {verb, QStringLiteral("1:1")});
        ASSERT_TRUE(client.waitForStarted(10000));
    }

    // Serves until the client has ended; its exit status, or -1 when it did not end by itself.
    int serveClient()
    {
        // waitUntil keeps the event loop turning, which is what lets the instance answer the
        // client. If 30 seconds pass, the client is still running and the result is -1.
        waitUntil([this] { return client.state() == QProcess::NotRunning; }, 30000);
        return client.exitStatus() == QProcess::NormalExit && client.state() == QProcess::NotRunning ? client.exitCode()
                                                                                                     : -1;
    }

    // The client goes while the user is asked, and the instance has seen its connection end.
    void clientLeaves()
    {
        // Runs from inside the prompt, so the instance's request is still open when the client is
        // killed.
        client.kill();
        client.waitForFinished(10000);
        // Turns the event loop again, nested in the prompt, until the instance has seen the
        // connection close, so the answer that follows meets a request whose client has gone.
        waitUntil([this] { return instance.openConnections() == 0; }, 10000);
    }

    QString clipboardText() const
    {
        // The first UnicodeText record is decoded; a clipboard without one reads as empty text,
        // which is what a case that gives nothing expects.
        for (const ClipFormatData& data : clipboard.content()) {
            if (data.format.id == ClipFormatId::UnicodeText) {
                return textFromUnicodeRecord(data.bytes);
            }
        }
        return {};
    }

    TempFolder root;
    TempFolder runtime;
    // Initialised from root, which is declared above it, so this member must stay after root.
    const QString dataFolder = root.path();
    FakeWindows windows;
    FakeShell shell;
    FakeClipboard clipboard;
    FakeKeyboard keyboard;
    ThrowingFatal fatal;
    RecordingMessages messages;
    DataFiles files {fatal, messages};
    SystemClock clock;
    AppContext context {Services {Platform {windows, shell}, files, fatal, messages, clock}};
    EncryptionSession session {files, dataFolder, KdfLimits::minimum()};
    // The window's own prompts, which a click's restore would raise: never by a command-line request.
    ScriptedPrompts windowPrompts;
    AnsweredPrompts prompts;

    ClipStore store {files, dataFolder, dataFolder, context.options};
    ClipboardFormats formats {clipboard, QStringLiteral("PO")};
    ExcludeList exclude;
    CaptureHooks captureHooks {[] { return false; }, {}, {}, {}, {}, {}, {}};
    ClipCapture capture {clipboard, formats, store, context.options, exclude, dataFolder, captureHooks};
    DataFolderGate gate;
    ClipboardWatcher watcher {context, clipboard, capture, clock, gate, {}};
    // The second hook opens encrypted text for a restore through windowPrompts, so any password
    // prompt on that path is counted in windowPrompts.logOnAsked, which every case expects to stay
    // 0.
    RestoreHooks restoreHooks {{},
                               [this](const QString& cipherText) -> std::optional<QString> {
                                   const ClipTextForUse text = ClipDecryption::openForUse(
                                       (ClipRestore::EncryptedMarker + cipherText).toUtf8(),
                                       session,
                                       windowPrompts,
                                       messages);
                                   return text.usable() ? std::optional(QString::fromUtf8(text.text)) : std::nullopt;
                               },
                               {},
                               {},
                               {}};
    ClipRestore restore {clipboard, formats, files, context.options, dataFolder, dataFolder, restoreHooks};
    KeySender sender {keyboard, [](int) {}};
    PasteEngine paste {context,
                       sender,
                       clipboard,
                       {{},
                        [this](const QList<ClipFormatData>& records) { return formats.putMarked(records); },
                        [](const QString& text) { return text; }}};
    ClipPaste clipPaste {context, restore, paste, watcher, gate, {}};

    SingleInstance instance {runtime.path(), QStringLiteral("PO")};
    // Built once the context names the data folder.
    std::optional<CommandLineController> controller;
    QProcess client;
};

// All cases run on one fixture and one instance, so each starts by restoring the log-on state and
// resetting the recorded prompts, the answer and the clipboard.
TEST_F(EncryptedClipRequest, TheUserDecidesEachRequestNamingTheProgramAndTheClip)
{
    enum class Asked { Nothing, Question, Password };
    const struct
    {
        const char* name;
        const char* verb;
        bool loggedOn;
        bool givenWithoutAsking; // chosen in the encryption options
        // Even when true, a logged-off session still raises the password prompt, as the case
        // "copy, logged off, the password given" expects.
        Answer answer;
        Asked asked;
        bool clipGiven; // the text on stdout for a read, on the clipboard for a copy
        const char* refusal; // what the client is told when nothing is given
    } cases[] = {
        {"read, allowed", "read", true, false, Answer::Yes, Asked::Question, true, ""},
        {"read, refused", "read", true, false, Answer::No, Asked::Question, false, "the user refused"},
        {"copy, allowed", "copy", true, false, Answer::Yes, Asked::Question, true, ""},
        {"copy, refused", "copy", true, false, Answer::No, Asked::Question, false, "the user refused"},
        {"read, the options give it", "read", true, true, Answer::No, Asked::Nothing, true, ""},
        {"copy, the options give it", "copy", true, true, Answer::No, Asked::Nothing, true, ""},
        {"copy, the client leaves during the question",
         "copy",
         true,
         false,
         Answer::ClientLeaves,
         Asked::Question,
         false,
         ""},
        {"read, logged off, the password given", "read", false, false, Answer::Yes, Asked::Password, true, ""},
        {"read, logged off, the prompt cancelled",
         "read",
         false,
         false,
         Answer::No,
         Asked::Password,
         false,
         "its password was not given"},
        {"copy, logged off, the password given", "copy", false, true, Answer::Yes, Asked::Password, true, ""},
        {"copy, logged off, the client leaves during the prompt",
         "copy",
         false,
         false,
         Answer::ClientLeaves,
         Asked::Password,
         false,
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A previous case may have logged off, so each case first logs on and then logs off only
        // when it needs to.
        if (!session.isLoggedOn()) {
            ASSERT_EQ(session.logOn(MasterPassword), EncryptionSession::Check::Accepted);
        }
        // Set through a fresh CommandLineAccess over the same session, files and data folder the
        // instance uses.
        CommandLineAccess(session, files, dataFolder).setGivesWithoutAsking(c.givenWithoutAsking);
        if (!c.loggedOn) {
            session.logOff();
        }
        prompts.questions.clear();
        prompts.logOnReasons.clear();
        // Captures c by reference; it runs while serveClient turns the event loop, within this
        // same iteration.
        prompts.answer = [this, &c] {
            if (c.answer == Answer::ClientLeaves) {
                clientLeaves();
            }
            return c.answer != Answer::No;
        };
        // An empty clipboard lets a copy case show whether the secret was put there, and lets a
        // case whose client left show that nothing was.
        clipboard.setForeign({});

        startClient(QString::fromLatin1(c.verb));
        // Read while the client runs; the prompt must name this process id.
        const qint64 processId = client.processId();
        const int exitCode = serveClient();
        const QByteArray out = client.readAllStandardOutput();
        const QString err = QString::fromUtf8(client.readAllStandardError());

        const QStringList& said = c.asked == Asked::Password ? prompts.logOnReasons : prompts.questions;
        // For the cases the options give without asking, both lists must stay empty: no prompt of
        // either kind is raised.
        EXPECT_EQ(prompts.questions.size(), c.asked == Asked::Question ? 1 : 0);
        EXPECT_EQ(prompts.logOnReasons.size(), c.asked == Asked::Password ? 1 : 0);
        for (const QString& text : said) {
            EXPECT_TRUE(text.startsWith(QStringLiteral("A command-line program asks for the encrypted clip in cell "
                                                       "1:1 of sheet \"Sheet 1\", \"Bank login\".")))
                << text.toStdString();
            // The program is the client process itself, as the system names its executable.
            EXPECT_TRUE(text.contains(QStringLiteral("Program: %1 (process %2)")
                                          .arg(QFileInfo(QStringLiteral(CORVANE_PROGRAM)).canonicalFilePath())
                                          .arg(processId)))
                << text.toStdString();
        }
        const bool read = qstrcmp(c.verb, "read") == 0;
        // A read gives the text on stdout and a copy puts it on the fake clipboard. Either way,
        // only a case whose clip is given may show the secret.
        EXPECT_EQ(read ? QString::fromUtf8(out) : clipboardText(), c.clipGiven ? Secret : QString());
        // A killed client's exit code and stderr tell nothing of the instance's decision, so they
        // are checked only for clients that ended by themselves.
        if (c.answer != Answer::ClientLeaves) {
            EXPECT_EQ(exitCode, c.clipGiven ? 0 : 1) << err.toStdString();
            EXPECT_TRUE(err.contains(QString::fromLatin1(c.refusal))) << err.toStdString();
        }
        // Nothing of the secret reaches a client that has gone: the clipboard is left as it was.
        if (c.answer == Answer::ClientLeaves) {
            EXPECT_TRUE(clipboard.content().isEmpty());
        }
        // The command-line request must use its own prompts, never the window's restore path.
        EXPECT_EQ(windowPrompts.logOnAsked, 0);
    }
}

} // namespace
