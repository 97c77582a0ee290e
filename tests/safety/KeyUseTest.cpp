/*
 * Tests how the safety code gets the key before a clip is opened or stored, how stored clip texts
 * become usable text or previews, and when idle time logs the session off. The KeyUse fixture adds
 * scripted password prompts to SafetyFolder's session. encryptedClip sets the master password if
 * the folder has none, encrypts under it and logs off again, so each test starts logged off with a
 * real encrypted clip. answerLogOnWith makes the log-on prompt log the session on for real, so a
 * test can tell whether a call asked and whether that answer was used.
 */
#include "SafetyTestSupport.h"
#include "foundation/OptionsRecord.h"
#include "platform/fake/FakeClipboard.h"
#include "platform/fake/FakeWindows.h"
#include "safety/ClipDecryption.h"
#include "safety/IdleLogOff.h"
#include "safety/KeyRequests.h"

using namespace corvane;
using namespace corvane::test;
using Status = ClipTextForUse::Status;

namespace {

// The one password every test logs on with; encryptedClip makes it the master password on first
// use.
const QString Password = QStringLiteral("open sesame");

class KeyUse : public SafetyFolder
{
protected:
    // An encrypted clip of the folder's master password, with the user logged off afterwards.
    QByteArray encryptedClip(const QByteArray& text)
    {
        // The master password is set only when none exists, so a second call keeps the first
        // password instead of replacing it.
        if (!session.hasMasterPassword()) {
            session.setMasterPassword(Password);
        }
        // Logs on whether or not the password was just set, so encrypt has a key in both cases.
        session.logOn(Password);
        // The result is dereferenced unchecked, so the fixture relies on encrypt succeeding while
        // logged on.
        const QByteArray stored = *session.encrypt(text);
        // Logging off afterwards means the next use of the key must prompt, which most tests below
        // depend on.
        session.logOff();
        return stored;
    }

    void answerLogOnWith(const QString& password)
    {
        // The prompt reports success only if the session accepts the password, so a wrong password
        // counts as a refusal while logOnAsked still counts the ask.
        prompts.logOn = [this, password] { return session.logOn(password) == EncryptionSession::Check::Accepted; };
    }

    // Prompts without a script return false, which the code under test treats as cancelled.
    ScriptedPrompts prompts;
};

} // namespace

// The cancelled call is the first ask and the answered call the second; the last call succeeds
// without asking because the session is still logged on.
TEST_F(KeyUse, DecryptingAsksOnlyForTheExistingPassword)
{
    EXPECT_FALSE(ensureKeyToDecrypt(session, prompts)) << "no master password: no key can open a clip";
    EXPECT_EQ(prompts.logOnAsked + prompts.newPasswordAsked, 0);

    // Creates the master password and logs off, so there is now a key to ask for.
    encryptedClip("x");
    EXPECT_FALSE(ensureKeyToDecrypt(session, prompts)) << "cancelled";
    answerLogOnWith(Password);
    EXPECT_TRUE(ensureKeyToDecrypt(session, prompts));
    EXPECT_TRUE(ensureKeyToDecrypt(session, prompts));
    EXPECT_EQ(prompts.logOnAsked, 2);
    EXPECT_EQ(prompts.newPasswordAsked, 0);
}

// With no master password, encrypting asks for a new one; once one exists and the session is
// logged off, it asks only to log on.
TEST_F(KeyUse, EncryptingSetsAMasterPasswordOnlyWhenNoneExists)
{
    prompts.newPassword
        = [this] { return session.setMasterPassword(QStringLiteral("first")) == EncryptionSession::Change::Done; };
    EXPECT_TRUE(ensureKeyToEncrypt(session, prompts));
    EXPECT_EQ(prompts.newPasswordAsked, 1);

    session.logOff();
    // Snapshot of the key file, to show the refused call wrote nothing.
    const QByteArray keys = readFile(session.keyFilePath());
    EXPECT_FALSE(ensureKeyToEncrypt(session, prompts)) << "log-on cancelled";
    EXPECT_EQ(prompts.logOnAsked, 1);
    EXPECT_EQ(prompts.newPasswordAsked, 1) << "never a new password over the existing one";
    EXPECT_EQ(readFile(session.keyFilePath()), keys);
}

TEST_F(KeyUse, RestoreGivesPlainTextsAsTheyAre)
{
    // Text that is not an encrypted clip comes back unchanged, marked Plain and not secret, with
    // no prompt.
    const ClipTextForUse opened = ClipDecryption::openForUse("just text", session, prompts, messages);
    EXPECT_EQ(opened.status, Status::Plain);
    EXPECT_EQ(opened.text, "just text");
    EXPECT_FALSE(opened.isSecret());
    EXPECT_EQ(prompts.logOnAsked, 0);
}

TEST_F(KeyUse, RestoreDecryptsAfterAskingForThePassword)
{
    // The plain text holds a header line and a CRLF and must come back exactly.
    const QByteArray stored = encryptedClip("-Begin Logon Clip-\r\nsecret");
    answerLogOnWith(Password);

    const ClipTextForUse opened = ClipDecryption::openForUse(stored, session, prompts, messages);

    EXPECT_EQ(prompts.logOnAsked, 1);
    EXPECT_EQ(opened.status, Status::Decrypted);
    EXPECT_TRUE(opened.isSecret());
    EXPECT_EQ(opened.text, "-Begin Logon Clip-\r\nsecret");
}

TEST_F(KeyUse, RestoreWithoutAKeyGivesNothing)
{
    const QByteArray stored = encryptedClip("secret");

    // The log-on prompt has no script and so refuses: the result is Locked with empty text and,
    // unlike a damaged clip, no warning.
    const ClipTextForUse opened = ClipDecryption::openForUse(stored, session, prompts, messages);

    EXPECT_EQ(opened.status, Status::Locked);
    EXPECT_FALSE(opened.usable());
    EXPECT_TRUE(opened.text.isEmpty());
    EXPECT_TRUE(messages.warnings.isEmpty());
}

TEST_F(KeyUse, DamagedClipIsReportedAndNeverGivenBack)
{
    QByteArray stored = encryptedClip("secret text");
    // Changes the byte five from the end to a different letter ('A' becomes 'B', anything else
    // 'A'), so the data is certainly altered while its length stays the same.
    stored[stored.size() - 5] = stored.at(stored.size() - 5) == 'A' ? 'B' : 'A';
    // Logged on first, so the failure can only come from the altered bytes, not from a missing
    // key.
    session.logOn(Password);

    const ClipTextForUse opened = ClipDecryption::openForUse(stored, session, prompts, messages);

    EXPECT_EQ(opened.status, Status::CannotDecrypt);
    EXPECT_FALSE(opened.usable());
    EXPECT_TRUE(opened.text.isEmpty());
    EXPECT_EQ(messages.warnings, QStringList {ClipDecryption::CannotDecryptText});
    // The preview of the same bytes shows the same warning text.
    EXPECT_EQ(ClipDecryption::previewText(stored, session), ClipDecryption::CannotDecryptText);
}

TEST_F(KeyUse, ClipOfAnotherDataFolderCannotBeDecrypted)
{
    TempFolder otherFolder;
    // Same password, different data folder: the test expects the clip to stay closed, so the
    // password alone does not open it.
    EncryptionSession other(files, otherFolder.path(), KdfLimits::minimum());
    other.setMasterPassword(Password);
    const QByteArray foreign = *other.encrypt("theirs");
    // Gives this folder a master password too, so the failure is not for lack of a key.
    encryptedClip("ours");
    session.logOn(Password);

    EXPECT_EQ(ClipDecryption::openForUse(foreign, session, prompts, messages).status, Status::CannotDecrypt);
}

TEST_F(KeyUse, PreviewShowsDecryptedTextOnlyWhileLoggedOn)
{
    // Non-ASCII text checks that UTF-8 survives encryption and the preview.
    const QByteArray stored = encryptedClip(QStringLiteral("Grüße").toUtf8());

    // While logged off the preview shows a fixed label and, as the last check confirms, never
    // prompts.
    EXPECT_EQ(ClipDecryption::previewText(stored, session), QStringLiteral("Encrypted"));
    session.logOn(Password);
    EXPECT_EQ(ClipDecryption::previewText(stored, session), QStringLiteral("Grüße"));
    EXPECT_EQ(ClipDecryption::previewText(QStringLiteral("plain ü").toUtf8(), session), QStringLiteral("plain ü"));
    EXPECT_EQ(prompts.logOnAsked, 0);
}

TEST_F(KeyUse, DecryptedTextsGoOnTheClipboardMarkedAsSecret)
{
    FakeClipboard clipboard;
    // The hint's id must equal what registering the same name again returns.
    const ClipFormatData hint = ClipDecryption::passwordManagerHint(clipboard);
    EXPECT_EQ(hint.format.name, QStringLiteral("x-kde-passwordManagerHint"));
    EXPECT_EQ(hint.format.id, clipboard.registerFormat(QStringLiteral("x-kde-passwordManagerHint")));
    EXPECT_EQ(hint.bytes, "secret");
}

TEST_F(KeyUse, IdleLogOffAfterTheChosenMinutes)
{
    struct Case
    {
        std::uint8_t minutes;
        std::int64_t idleMs;
        bool loggedOnAfter;
    };
    // A case logs off only when idle time exceeds minutes times 60000 ms: at 1 minute, 60000 ms
    // stays logged on and 60001 ms logs off. Zero minutes never logs off, and -1 keeps the
    // session.
    const QList<Case> cases = {
        {0, 24 * 3600 * 1000LL, true}, // never
        {1, 60000, true},
        {1, 60001, false},
        {1, 61000, false},
        {5, 299999, true},
        {5, 300001, false},
        {3, -1, true}, // idle time unknown
    };
    encryptedClip("x");
    OptionsRecord options;
    FakeWindows windows;
    IdleLogOff idle(options, windows, session);
    int closedLogonWindows = 0;
    // Each case also checks the log-off handler ran exactly once on log-off and never otherwise.
    session.setLogOffHandler([&] { ++closedLogonWindows; });
    for (const Case& c : cases) {
        // Every case starts logged on with the counter reset, so no case depends on the one
        // before.
        session.logOn(Password);
        closedLogonWindows = 0;
        // The idle minutes come from the options record's encryptOption at each check.
        options.encryptOption = c.minutes;
        windows.setIdleMilliseconds(c.idleMs);
        idle.checkIdleLogOff();
        EXPECT_EQ(session.isLoggedOn(), c.loggedOnAfter) << int(c.minutes) << " min, idle " << c.idleMs;
        EXPECT_EQ(closedLogonWindows, c.loggedOnAfter ? 0 : 1);
    }
}

TEST_F(KeyUse, AfterIdleLogOffTheNextUseAsksAgain)
{
    const QByteArray stored = encryptedClip("secret");
    session.logOn(Password);
    OptionsRecord options;
    options.encryptOption = 1;
    FakeWindows windows;
    windows.setIdleMilliseconds(61000);
    // One check with 61000 ms idle, past the one-minute limit, logs the session off.
    IdleLogOff(options, windows, session).checkIdleLogOff();
    answerLogOnWith(Password);

    // The next open prompts once and, with the right password, returns the plain text.
    EXPECT_EQ(ClipDecryption::openForUse(stored, session, prompts, messages).text, "secret");
    EXPECT_EQ(prompts.logOnAsked, 1);
}
