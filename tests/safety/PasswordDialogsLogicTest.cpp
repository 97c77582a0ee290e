/*
 * Tests the logic behind the password dialogs: setting the master password, logging on, choosing
 * the idle log-off and changing the password. Each case is checked through the outcome the dialog
 * acts on, the warnings recorded in messages and the alerts counted by the fake shell. options()
 * builds an EncryptOptionsLogic on demand, wired to the shared session, the options record, a save
 * counter, scripted prompts, command-line access and a census of the folder's encrypted clips.
 * Low-memory tests run a session under costlyLimits inside a MemoryShortage scope. Tests compare
 * key-file bytes before and after a refused step to show it wrote nothing.
 */
#include "SafetyTestSupport.h"
#include "foundation/AnsiText.h"
#include "foundation/ClipDataFile.h"
#include "foundation/OptionsRecord.h"
#include "safety/CommandLineAccess.h"
#include "safety/EncryptOptionsLogic.h"
#include "safety/EncryptedClipCensus.h"
#include "safety/KeyFile.h"
#include "safety/MasterPasswordEntry.h"
#include "safety/PasswordLogOn.h"

#include <QDir>
#include <QFileInfo>

using namespace corvane;
using namespace corvane::test;

namespace {

using EntryBox = MasterPasswordEntry::Box;
using OptionsBox = EncryptOptionsLogic::Box;

// Records begin and end as text, with begin's file count, and counts steps separately, so tests
// can check both the sequence and how many files were visited.
class RecordingProgress : public EncryptOptionsLogic::ChangeProgress
{
public:
    void begin(int fileCount) override { events.append(QStringLiteral("begin %1").arg(fileCount)); }
    void stepDone() override { ++steps; }
    void end() override { events.append(QStringLiteral("end")); }

    QStringList events;
    int steps = 0;
};

class PasswordDialogs : public SafetyFolder
{
protected:
    EncryptOptionsLogic& options()
    {
        // emplace replaces any earlier instance, so each call builds a fresh logic object over the
        // same members; the save callback only counts calls.
        optionsLogic.emplace(
            session,
            record,
            [this] { ++saves; },
            prompts,
            commandLineAccess,
            census,
            shell,
            messages);
        return *optionsLogic;
    }

    void writeDataFile(const QString& relativePath, const QByteArray& bytes)
    {
        // Creates the parent folders first, so nested paths such as Group21/Group.3 can be written
        // into an empty data folder.
        QDir().mkpath(QFileInfo(folder.file(relativePath)).path());
        writeFile(folder.file(relativePath), bytes);
    }

    // Both dialogs share the session, shell and messages, so their effects land in the same alert
    // count and warning list.
    MasterPasswordEntry entry {session, shell, messages};
    PasswordLogOn logOn {session, shell, messages};
    OptionsRecord record;
    int saves = 0;
    ScriptedPrompts prompts;
    // Built from the base class's files and folder, which already exist because base members are
    // constructed first.
    CommandLineAccess commandLineAccess {session, files, folder.path()};
    // Counts encrypted clips under this data folder, reading stored texts through files.
    EncryptedClipCensus census {folder.path(), EncryptedClipCensus::storedTextReader(files)};
    // An optional, so that building the logic waits until options() is called and can be repeated.
    std::optional<EncryptOptionsLogic> optionsLogic;
    RecordingProgress progress;
};

} // namespace

// Every case is refused and sets nothing: blank entries only sound an alert and move focus, while
// rule failures show the rule's message, clear both boxes and focus the first.
TEST_F(PasswordDialogs, MasterPasswordEntriesThatSetNothing)
{
    struct Case
    {
        QString first;
        QString second;
        QString message; // empty: only the alert sound
        bool clears;
        EntryBox focus;
    };
    // A first entry of only spaces counts as blank, so entries are trimmed before the emptiness
    // check; an empty second entry moves focus to the second box.
    const QList<Case> cases = {
        {QString(), QStringLiteral("ab"), QString(), false, EntryBox::First},
        {QStringLiteral("   "), QStringLiteral("ab"), QString(), false, EntryBox::First},
        {QStringLiteral("ab"), QString(), QString(), false, EntryBox::Second},
        {QStringLiteral("abc"),
         QStringLiteral("abd"),
         QStringLiteral("The two password entries are not the same."),
         true,
         EntryBox::First},
        {QStringLiteral("a"),
         QStringLiteral("a"),
         QStringLiteral("Password must be at least 2 characters."),
         true,
         EntryBox::First},
        {QStringLiteral("zzzz"),
         QStringLiteral("zzzz"),
         QStringLiteral("Password must contain different characters."),
         true,
         EntryBox::First},
    };
    for (const Case& c : cases) {
        messages.warnings.clear();
        // Alerts are compared with the count before each case, since the shell keeps counting
        // across cases.
        const int alertsBefore = shell.alertCount();
        const MasterPasswordEntry::Outcome outcome = entry.submit(c.first, c.second);
        EXPECT_FALSE(outcome.close);
        EXPECT_EQ(outcome.clearBoxes, c.clears);
        EXPECT_EQ(outcome.focus, c.focus);
        if (c.message.isEmpty()) {
            EXPECT_EQ(shell.alertCount(), alertsBefore + 1);
            EXPECT_TRUE(messages.warnings.isEmpty());
        } else {
            EXPECT_EQ(messages.warnings, QStringList {c.message + QStringLiteral("\nPlease re-enter.")});
        }
    }
    EXPECT_FALSE(session.hasMasterPassword());
    EXPECT_FALSE(session.isLoggedOn());
}

TEST_F(PasswordDialogs, MasterPasswordIsTrimmedSetAndLogsOn)
{
    // Only the first entry has outer spaces; the two match once trimmed, and the later log-on
    // shows the trimmed form was stored.
    const MasterPasswordEntry::Outcome outcome = entry.submit(QStringLiteral("  my pass "), QStringLiteral("my pass"));

    EXPECT_TRUE(outcome.close);
    EXPECT_TRUE(outcome.clearBoxes);
    EXPECT_TRUE(session.isLoggedOn());
    // The new key file has exactly KeyFile::Size bytes.
    EXPECT_EQ(readFile(session.keyFilePath()).size(), KeyFile::Size);
    session.logOff();
    EXPECT_EQ(session.logOn(QStringLiteral("my pass")), EncryptionSession::Check::Accepted);
}

TEST_F(PasswordDialogs, MasterPasswordSetMeanwhileIsKeptAndThePromptClosesSayingSo)
{
    // A second session on the same folder sets a password first, so submit finds one already
    // there.
    EncryptionSession elsewhere(files, folder.path(), KdfLimits::minimum());
    ASSERT_EQ(elsewhere.setMasterPassword(QStringLiteral("set meanwhile")), EncryptionSession::Change::Done);
    const QByteArray keys = readFile(session.keyFilePath());

    const MasterPasswordEntry::Outcome outcome = entry.submit(QStringLiteral("mine"), QStringLiteral("mine"));

    EXPECT_TRUE(outcome.close);
    EXPECT_FALSE(outcome.set);
    EXPECT_EQ(messages.warnings, QStringList {MasterPasswordEntry::AlreadySetText});
    // The prompt closes with the already-set warning, the session stays logged off and the other
    // session's key file is untouched.
    EXPECT_FALSE(session.isLoggedOn());
    EXPECT_EQ(readFile(session.keyFilePath()), keys);
}

TEST_F(PasswordDialogs, ShortOfMemoryThePasswordPromptsSaySoAndChangeNothing)
{
    // Same folder under costlyLimits, whose key derivation needs more memory than MemoryShortage
    // leaves.
    EncryptionSession costly(files, folder.path(), costlyLimits());
    MasterPasswordEntry costlyEntry(costly, shell, messages);
    PasswordLogOn costlyLogOn(costly, shell, messages);
    {
        // The shortage is scoped, so the same session can set the password normally afterwards.
        MemoryShortage shortage;
        const MasterPasswordEntry::Outcome outcome
            = costlyEntry.submit(QStringLiteral("pass word"), QStringLiteral("pass word"));
        EXPECT_FALSE(outcome.close);
        EXPECT_EQ(outcome.focus, EntryBox::First);
    }
    EXPECT_EQ(messages.warnings, QStringList {PasswordLogOn::NoMemoryText});
    EXPECT_FALSE(costly.hasMasterPassword());
    EXPECT_FALSE(costly.isLoggedOn());

    // Outside the shortage the same costly derivation succeeds, so the failure above came from
    // memory alone.
    ASSERT_EQ(costly.setMasterPassword(QStringLiteral("pass word")), EncryptionSession::Change::Done);
    costly.logOff();
    messages.warnings.clear();
    {
        MemoryShortage shortage;
        // Log-on under shortage keeps the prompt open with focus on the box and stays logged off.
        const PasswordLogOn::Outcome outcome = costlyLogOn.submit(QStringLiteral("pass word"));
        EXPECT_FALSE(outcome.close);
        EXPECT_TRUE(outcome.focusBox);
    }
    EXPECT_EQ(messages.warnings, QStringList {PasswordLogOn::NoMemoryText});
    EXPECT_FALSE(costly.isLoggedOn());
}

TEST_F(PasswordDialogs, ShortOfMemoryAChangeSaysSoAndKeepsTheOldPassword)
{
    // The old password's key file is checked under its own limits, the new one is wrapped under the session's:
    // either step may be the one that cannot have its memory.
    const struct
    {
        const char* failing;
        KdfLimits keyFileLimits;
        QStringList progress;
    } cases[] = {
        {"checking the old password", costlyLimits(), {}},
        {"wrapping under the new one", KdfLimits::minimum(), {QStringLiteral("begin 0"), QStringLiteral("end")}},
    };
    // Each case gets its own folder, so one case's key file cannot affect the other.
    for (const auto& c : cases) {
        TempFolder other;
        // A temporary session writes the key file under the case's limits; the costly session then
        // reads it, so only the first case fails while checking the old password.
        EncryptionSession(files, other.path(), c.keyFileLimits).setMasterPassword(QStringLiteral("old pass"));
        const QByteArray keys = readFile(other.file(KeyFile::FileName));
        EncryptionSession costly(files, other.path(), costlyLimits());
        const EncryptedClipCensus otherCensus(other.path(), EncryptedClipCensus::storedTextReader(files));
        EncryptOptionsLogic logic(
            costly,
            record,
            [] {},
            prompts,
            commandLineAccess,
            otherCensus,
            shell,
            messages);
        messages.warnings.clear();
        RecordingProgress changeProgress;
        EncryptOptionsLogic::ChangeOutcome outcome;
        {
            MemoryShortage shortage;
            outcome = logic.change(QStringLiteral("old pass"),
                                   QStringLiteral("new pass"),
                                   QStringLiteral("new pass"),
                                   changeProgress);
        }
        EXPECT_FALSE(outcome.changed) << c.failing;
        EXPECT_EQ(messages.warnings, QStringList {PasswordLogOn::NoMemoryText}) << c.failing;
        // Progress shows how far the change got: no events when the old-password check fails, and
        // begin 0 then end when wrapping fails, since the fresh folder holds no clips.
        EXPECT_EQ(changeProgress.events, c.progress) << c.failing;
        // Identical key-file bytes mean the old password still opens the folder.
        EXPECT_EQ(readFile(other.file(KeyFile::FileName)), keys) << c.failing;
        EXPECT_FALSE(costly.isLoggedOn()) << c.failing;
    }
}

TEST_F(PasswordDialogs, LogOnPrompt)
{
    session.setMasterPassword(QStringLiteral("letmein"));
    session.logOff();

    // An empty, a one-letter and a wrong password are each refused with an alert and focus back on
    // the box.
    for (const QString& typed : {QString(), QStringLiteral("l"), QStringLiteral("letmeout")}) {
        const PasswordLogOn::Outcome outcome = logOn.submit(typed);
        EXPECT_FALSE(outcome.close);
        EXPECT_TRUE(outcome.focusBox);
    }
    EXPECT_EQ(shell.alertCount(), 3);
    EXPECT_FALSE(session.isLoggedOn());

    // Outer blanks are trimmed before the password is checked.
    EXPECT_TRUE(logOn.submit(QStringLiteral(" letmein ")).close);
    EXPECT_TRUE(session.isLoggedOn());
    // Cancelling after a successful log-on logs off again.
    logOn.cancel();
    EXPECT_FALSE(session.isLoggedOn());
}

TEST_F(PasswordDialogs, LogOnPromptNamesADamagedKeyFile)
{
    // A key file of 32 'x' bytes is reported as damaged rather than as a wrong password.
    writeFile(session.keyFilePath(), QByteArray(32, 'x'));

    EXPECT_FALSE(logOn.submit(QStringLiteral("whatever")).close);
    EXPECT_EQ(messages.warnings, QStringList {PasswordLogOn::KeyFileDamagedText});
}

TEST_F(PasswordDialogs, LogOffChoicesAreSavedAtOnce)
{
    EncryptOptionsLogic& logic = options();
    // The index of a choice is the idle minutes, index 0 meaning never.
    EXPECT_EQ(EncryptOptionsLogic::logOffChoices(),
              QStringList({QStringLiteral("Never"),
                           QStringLiteral("After PC has been idle for 1 minute"),
                           QStringLiteral("After PC has been idle for 2 minutes"),
                           QStringLiteral("After PC has been idle for 3 minutes"),
                           QStringLiteral("After PC has been idle for 4 minutes"),
                           QStringLiteral("After PC has been idle for 5 minutes")}));
    // Choosing stores the index in encryptOption and saves once, at once.
    logic.chooseLogOff(2);
    EXPECT_EQ(record.encryptOption, 2);
    EXPECT_EQ(logic.logOffChoice(), 2);
    EXPECT_EQ(saves, 1);
}

TEST_F(PasswordDialogs, LogOnButtonFollowsTheSession)
{
    EncryptOptionsLogic& logic = options();
    prompts.newPassword
        = [this] { return session.setMasterPassword(QStringLiteral("new one")) == EncryptionSession::Change::Done; };
    EXPECT_EQ(logic.logOnCaption(), QStringLiteral("Log On Now"));
    EXPECT_FALSE(logic.changeEnabled());

    // With no master password, logOnOrOff asks for a new one and ends logged on.
    logic.logOnOrOff();
    EXPECT_EQ(prompts.newPasswordAsked, 1);
    EXPECT_EQ(logic.logOnCaption(), QStringLiteral("Log Off Now"));
    EXPECT_TRUE(logic.changeEnabled());

    logic.logOnOrOff();
    EXPECT_FALSE(session.isLoggedOn());
    EXPECT_TRUE(logic.changeEnabled()) << "Keys.dat exists";

    // Logged off with a password set, it asks to log on and never for a new password; the
    // unscripted prompt refuses.
    logic.logOnOrOff();
    EXPECT_EQ(prompts.logOnAsked, 1);
    EXPECT_EQ(prompts.newPasswordAsked, 1);
}

TEST_F(PasswordDialogs, ChangeRefusals)
{
    session.setMasterPassword(QStringLiteral("old pass"));
    // Encrypted under the old key while logged on, to show after every refusal that the session
    // still holds that key.
    const QString stored = *session.encryptText(QStringLiteral("kept"));
    const QByteArray keys = readFile(session.keyFilePath());
    EncryptOptionsLogic& logic = options();
    struct Case
    {
        QString oldTyped;
        QString newTyped;
        QString confirmTyped;
        QString message;
        bool clearOld;
        bool clearNew;
        OptionsBox focus;
    };
    // The old password is checked before the new entries: an empty old box only takes focus, a
    // wrong one is cleared; an empty new box only takes focus, and a rule failure clears the new
    // boxes.
    const QList<Case> cases = {
        {QString(), QStringLiteral("abc"), QStringLiteral("abc"), QString(), false, false, OptionsBox::Old},
        {QStringLiteral("old past"),
         QStringLiteral("abc"),
         QStringLiteral("abc"),
         QStringLiteral("Old password is incorrect.\nPlease re-enter."),
         true,
         false,
         OptionsBox::Old},
        {QStringLiteral("old pass"), QString(), QStringLiteral("abc"), QString(), false, false, OptionsBox::New},
        {QStringLiteral("old pass"),
         QStringLiteral("abc"),
         QString(),
         QStringLiteral("The two password entries are not the same.\nPlease re-enter."),
         false,
         true,
         OptionsBox::New},
        {QStringLiteral("old pass"),
         QStringLiteral("x"),
         QStringLiteral("x"),
         QStringLiteral("Password must be at least 2 characters.\nPlease re-enter."),
         false,
         true,
         OptionsBox::New},
        {QStringLiteral("old pass"),
         QStringLiteral("qqq"),
         QStringLiteral("qqq"),
         QStringLiteral("Password must contain different characters.\nPlease re-enter."),
         false,
         true,
         OptionsBox::New},
    };
    for (const Case& c : cases) {
        messages.warnings.clear();
        const EncryptOptionsLogic::ChangeOutcome outcome
            = logic.change(c.oldTyped, c.newTyped, c.confirmTyped, progress);
        EXPECT_FALSE(outcome.changed);
        EXPECT_EQ(outcome.clearOld, c.clearOld);
        EXPECT_EQ(outcome.clearNew, c.clearNew);
        EXPECT_EQ(outcome.focus, c.focus);
        EXPECT_EQ(messages.warnings, c.message.isEmpty() ? QStringList() : QStringList {c.message});
    }
    // No refusal got as far as the progress stage.
    EXPECT_TRUE(progress.events.isEmpty());
    EXPECT_EQ(readFile(session.keyFilePath()), keys);
    EXPECT_EQ(session.decryptText(stored), QStringLiteral("kept")) << "still logged on with the old key";
}

// Six clip files are visited: two in Group0 and one each in Group21, Group98, Group101 and Group1.
// Four hold encrypted text; the format-list file in Group1 is visited but not counted.
TEST_F(PasswordDialogs, ChangeCountsTheEncryptedClipsOfTheSheetFolders)
{
    session.setMasterPassword(QStringLiteral("old pass"));
    const QString secret = *session.encryptText(QStringLiteral("secret"));
    const QByteArray encrypted = ClipDataFile::encodePlainText(secret);
    writeDataFile(QStringLiteral("Group0/Group.0"), encrypted);
    writeDataFile(QStringLiteral("Group0/Group.12"), ClipDataFile::encodePlainText(QStringLiteral("plain")));
    writeDataFile(QStringLiteral("Group21/Group.3"), encrypted);
    writeDataFile(QStringLiteral("Group98/Group.7"), encrypted);
    writeDataFile(QStringLiteral("Group101/Group.0"), encrypted);
    writeDataFile(QStringLiteral("Group5/Thumb.0"), encrypted); // a preview, not a clip
    writeDataFile(QStringLiteral("Group22/Group.0"), encrypted); // not a sheet folder
    writeDataFile(QStringLiteral("Clips/Clip0.img"), encrypted); // the clipboard area is never counted
    const QByteArray formatList = ClipDataFile::encodeFormatList({{{1, QString()}, secret.toUtf8()}});
    writeDataFile(QStringLiteral("Group1/Group.1"), formatList);
    session.logOff();
    EncryptOptionsLogic& logic = options();

    const EncryptOptionsLogic::ChangeOutcome outcome
        = logic.change(QStringLiteral("old pass"), QStringLiteral("new pass"), QStringLiteral(" new pass"), progress);

    EXPECT_TRUE(outcome.changed);
    EXPECT_TRUE(outcome.clearOld);
    EXPECT_TRUE(outcome.clearNew);
    EXPECT_EQ(progress.events, QStringList({QStringLiteral("begin 6"), QStringLiteral("end")}));
    EXPECT_EQ(progress.steps, 6);
    EXPECT_EQ(logic.encryptedClipCount(), 4);
    EXPECT_EQ(messages.warnings, QStringList {QStringLiteral("Change complete,")});
    EXPECT_TRUE(session.isLoggedOn()) << "logged on under the new password";
    EXPECT_EQ(readFile(folder.file(QStringLiteral("Group0/Group.0"))), encrypted) << "no clip is rewritten";

    // A fresh session shows the key file now accepts only the new password, and a clip that was
    // not rewritten still decrypts under it.
    EncryptionSession later(files, folder.path(), KdfLimits::minimum());
    EXPECT_EQ(later.logOn(QStringLiteral("old pass")), EncryptionSession::Check::Wrong);
    ASSERT_EQ(later.logOn(QStringLiteral("new pass")), EncryptionSession::Check::Accepted);
    const ClipData data = ClipDataFile::read(readFile(folder.file(QStringLiteral("Group21/Group.3"))));
    // decodeAnsi turns the clip's stored text back into the encrypted string before it is
    // decrypted.
    EXPECT_EQ(later.decryptText(decodeAnsi(data.text)), QStringLiteral("secret"));
}
