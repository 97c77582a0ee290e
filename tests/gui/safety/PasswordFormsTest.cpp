/*
 * Drives the master password form, the log-on password prompt and the encryption options form as
 * real widgets over a safety test folder. The fixture builds the options logic from the folder's
 * session, files, shell and messages plus scripted prompts, so each test reads its effects from
 * shared state: whether the session is logged on, the recorded warnings and the shell's alert
 * count. Every test opens its form with show() and acts through QTest keys and mouse clicks,
 * direct button clicks or the form's own press methods. Setting a master password leaves the
 * session logged on, so tests that need a logged-off start call logOff() themselves.
 */
#include "SafetyTestSupport.h"
#include "foundation/OptionsRecord.h"
#include "gui/common/HelpPanel.h"
#include "gui/safety/EncryptOptions.h"
#include "gui/safety/GetPassword.h"
#include "gui/safety/MainPasswordForm.h"
#include "safety/CommandLineAccess.h"
#include "safety/EncryptedClipCensus.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace corvane;
using namespace corvane::test;

namespace {

class PasswordForms : public SafetyFolder
{
protected:
    // The logic behind the encryption options form, over this folder's clips.
    EncryptOptionsLogic& encryptOptionsLogic()
    {
        // Each call replaces the previous logic object, so the returned reference stays valid only
        // until the next call or fixture teardown; call it once per form. The empty lambda stands
        // in for a callback argument and does nothing here.
        m_logic = std::make_unique<EncryptOptionsLogic>(
            session,
            m_record,
            [] {},
            prompts,
            m_commandLineAccess,
            m_census,
            shell,
            messages);
        return *m_logic;
    }

    // Public so a test can script the log-on answer, as the command-line test does before it logs
    // on again through the form.
    ScriptedPrompts prompts;

private:
    OptionsRecord m_record;
    // Member initialisers run after the base fixture, so both objects read the same session, files
    // and folder path that the session itself writes to.
    CommandLineAccess m_commandLineAccess {session, files, folder.path()};
    EncryptedClipCensus m_census {folder.path(), EncryptedClipCensus::storedTextReader(files)};
    std::unique_ptr<EncryptOptionsLogic> m_logic;
};

} // namespace

TEST_F(PasswordForms, MainPasswordFormMovesWithEnterAndArrowsAndContinues)
{
    // The entry ties the form to the session, and the product name given to the form becomes its
    // window title.
    MasterPasswordEntry entry(session, shell, messages);
    MainPasswordForm form(entry, QStringLiteral("Corvane Portable"));
    form.show();
    QApplication::setActiveWindow(&form);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Corvane Portable"));
    EXPECT_FALSE(form.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(form.firstBox()->maxLength(), 32);
    EXPECT_EQ(form.firstBox()->echoMode(), QLineEdit::Password);

    // Each typed character shows as '?', so the nine characters of "two words" display as nine
    // question marks.
    form.firstBox()->setFocus();
    QTest::keyClicks(form.firstBox(), QStringLiteral("two words"));
    EXPECT_EQ(form.firstBox()->displayText(), QString(9, QLatin1Char('?')));
    // Down and Up move between the two boxes, and Return in the first box moves on like Down.
    QTest::keyClick(form.firstBox(), Qt::Key_Down);
    EXPECT_TRUE(form.secondBox()->hasFocus());
    QTest::keyClick(form.secondBox(), Qt::Key_Up);
    EXPECT_TRUE(form.firstBox()->hasFocus());
    QTest::keyClick(form.firstBox(), Qt::Key_Return);
    EXPECT_TRUE(form.secondBox()->hasFocus());
    // The second entry differs by one letter, so Return gives exactly one warning, clears both
    // boxes and leaves the form open for another try.
    QTest::keyClicks(form.secondBox(), QStringLiteral("two wordz"));
    QTest::keyClick(form.secondBox(), Qt::Key_Return);
    EXPECT_EQ(messages.warnings.size(), 1);
    EXPECT_TRUE(form.firstBox()->text().isEmpty());
    EXPECT_TRUE(form.secondBox()->text().isEmpty());
    EXPECT_TRUE(form.isVisible());

    // Matching entries confirmed with Return accept the form and log the session on.
    form.firstBox()->setText(QStringLiteral("two words"));
    form.secondBox()->setText(QStringLiteral("two words"));
    QTest::keyClick(form.secondBox(), Qt::Key_Return);
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_TRUE(session.isLoggedOn());
}

TEST_F(PasswordForms, MainPasswordFormClosesUnacceptedWhenAPasswordWasSetMeanwhile)
{
    MasterPasswordEntry entry(session, shell, messages);
    MainPasswordForm form(entry, QStringLiteral("Corvane"));
    form.show();
    // A second session over the same folder stores a password after the form opened, so
    // pressContinue finds one already set: the form closes rejected with the AlreadySetText
    // warning and this session stays logged off.
    EncryptionSession(files, folder.path(), KdfLimits::minimum()).setMasterPassword(QStringLiteral("set meanwhile"));

    form.firstBox()->setText(QStringLiteral("mine"));
    form.secondBox()->setText(QStringLiteral("mine"));
    form.pressContinue();

    EXPECT_EQ(form.result(), QDialog::Rejected);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(messages.warnings, QStringList {MasterPasswordEntry::AlreadySetText});
    EXPECT_FALSE(session.isLoggedOn());
}

TEST_F(PasswordForms, GetPasswordCancelLogsOff)
{
    // The session is logged on after setMasterPassword; Escape in the prompt rejects it and logs
    // the session off.
    session.setMasterPassword(QStringLiteral("held key"));
    PasswordLogOn logOn(session, shell, messages);
    GetPassword form(logOn);
    form.show();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Corvane Encryption Password"));
    EXPECT_TRUE(form.windowFlags() & Qt::WindowStaysOnTopHint);

    QTest::keyClick(form.passwordBox(), Qt::Key_Escape);

    EXPECT_EQ(form.result(), QDialog::Rejected);
    EXPECT_FALSE(session.isLoggedOn());
}

TEST_F(PasswordForms, GetPasswordAcceptsTheRightPasswordWithEnter)
{
    session.setMasterPassword(QStringLiteral("held key"));
    session.logOff();
    PasswordLogOn logOn(session, shell, messages);
    GetPassword form(logOn);
    form.show();

    // One wrong letter keeps the prompt open and raises exactly one shell alert.
    QTest::keyClicks(form.passwordBox(), QStringLiteral("held kex"));
    QTest::keyClick(form.passwordBox(), Qt::Key_Return);
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(shell.alertCount(), 1);

    // The right password with Return accepts, logs on and empties the box.
    form.passwordBox()->setText(QStringLiteral("held key"));
    QTest::keyClick(form.passwordBox(), Qt::Key_Return);
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_TRUE(session.isLoggedOn());
    EXPECT_TRUE(form.passwordBox()->text().isEmpty());
}

TEST_F(PasswordForms, EncryptOptionsChangesThePasswordAndRestoresItsBoxes)
{
    session.setMasterPassword(QStringLiteral("old pass"));
    session.logOff();
    // The session starts logged off, yet the change frame is enabled; a change with the right old
    // password also logs on, which is why the button then reads Log Off Now.
    EncryptOptions form(encryptOptionsLogic());
    form.show();
    EXPECT_EQ(form.logOnButton()->text(), QStringLiteral("Log On Now"));
    EXPECT_TRUE(form.changeFrame()->isEnabled());

    form.oldBox()->setText(QStringLiteral("old pass"));
    form.newBox()->setText(QStringLiteral("new pass"));
    form.confirmBox()->setText(QStringLiteral("new pass"));
    form.pressChange();

    EXPECT_EQ(messages.warnings, QStringList {QStringLiteral("Change complete,")});
    EXPECT_EQ(form.logOnButton()->text(), QStringLiteral("Log Off Now"));
    // After the change all three boxes are empty and back in password echo, and the form is
    // enabled again.
    for (QLineEdit* box : {form.oldBox(), form.newBox(), form.confirmBox()}) {
        EXPECT_TRUE(box->text().isEmpty());
        EXPECT_EQ(box->echoMode(), QLineEdit::Password);
    }
    EXPECT_TRUE(form.isEnabled());
}

TEST_F(PasswordForms, EncryptOptionsQuickHelpAndLogOff)
{
    session.setMasterPassword(QStringLiteral("old pass"));
    EncryptOptions form(encryptOptionsLogic());
    form.show();

    // A synthetic Enter event on a widget is enough to make the help panel show that widget's
    // text; no real mouse movement is needed.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(form.newBox(), &enter);
    EXPECT_TRUE(form.helpPanel()->shownText().startsWith(QStringLiteral("To change your master password")));

    // While logged on, the toggle logs off and its label flips back to Log On Now.
    QTest::mouseClick(form.logOnButton(), Qt::LeftButton);
    EXPECT_FALSE(session.isLoggedOn());
    EXPECT_EQ(form.logOnButton()->text(), QStringLiteral("Log On Now"));
}

TEST_F(PasswordForms, EncryptOptionsGiveEncryptedClipsToCommandLinePrograms)
{
    session.setMasterPassword(QStringLiteral("old pass"));
    EncryptOptions form(encryptOptionsLogic());
    form.show();
    // Ids 0 and 1 in the button group are the ask and give choices.
    QAbstractButton* ask = form.commandLineChoices()->button(0);
    QAbstractButton* give = form.commandLineChoices()->button(1);
    EXPECT_EQ(ask->text(), QStringLiteral("Ask me each time"));
    EXPECT_TRUE(ask->isChecked()) << "asking is the default";
    EXPECT_FALSE(give->accessibleName().isEmpty());
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(give, &enter);
    EXPECT_TRUE(form.helpPanel()->shownText().startsWith(QStringLiteral("Command-Line Programs")));

    // Clicking give stores the choice, and a fresh CommandLineAccess over the same session and
    // folder reads it back.
    give->click();
    EXPECT_TRUE(CommandLineAccess(session, files, folder.path()).givesWithoutAsking());

    // Logged off, the choice cannot be read or given; the password prompt then asks for every request.
    QTest::mouseClick(form.logOnButton(), Qt::LeftButton);
    EXPECT_FALSE(form.commandLineFrame()->isEnabled());
    EXPECT_TRUE(ask->isChecked());
    // The scripted prompt logs on with the right password when the form asks, so the next toggle
    // click logs on and the stored give choice is shown again.
    prompts.logOn = [this] { return session.logOn(QStringLiteral("old pass")) == EncryptionSession::Check::Accepted; };
    QTest::mouseClick(form.logOnButton(), Qt::LeftButton);
    EXPECT_TRUE(form.commandLineFrame()->isEnabled());
    EXPECT_TRUE(give->isChecked());

    // Switching back to ask is stored as well, as a fresh reader confirms.
    ask->click();
    EXPECT_FALSE(CommandLineAccess(session, files, folder.path()).givesWithoutAsking());
}
