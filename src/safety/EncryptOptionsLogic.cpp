/*
 * Backs the encryption options page: it maps list choices onto the options record or the
 * command-line permission file, names the log-on button, and runs a master-password change.
 * Log-off choices are stored as their list index, which is also the number of idle minutes, and
 * each one is saved through the given callback. change checks the old password before the new one,
 * replaces the master password, then counts the encrypted clips while reporting progress.
 */
#include "safety/EncryptOptionsLogic.h"

#include "foundation/OptionsRecord.h"
#include "foundation/UserMessages.h"
#include "platform/ShellPort.h"
#include "safety/CommandLineAccess.h"
#include "safety/EncryptedClipCensus.h"
#include "safety/EncryptionSession.h"
#include "safety/PasswordLogOn.h"
#include "safety/PasswordPrompts.h"
#include "safety/PasswordRules.h"

namespace corvane {

namespace {

// Both logOffChoices and chooseLogOff rest on this, so the list has six entries, indexes 0 to 5.
constexpr int MaxIdleMinutes = 5;

} // namespace

EncryptOptionsLogic::EncryptOptionsLogic(EncryptionSession& session,
                                         OptionsRecord& options,
                                         std::function<void()> saveOptions,
                                         PasswordPrompts& prompts,
                                         CommandLineAccess& commandLineAccess,
                                         const EncryptedClipCensus& census,
                                         ShellPort& shell,
                                         UserMessages& messages)
    : m_session(session)
    , m_options(options)
    , m_saveOptions(std::move(saveOptions))
    , m_prompts(prompts)
    , m_commandLineAccess(commandLineAccess)
    , m_census(census)
    , m_shell(shell)
    , m_messages(messages)
{ }

QStringList EncryptOptionsLogic::logOffChoices()
{
    // Index 0 means never and index n means n idle minutes; for example, index 3 reads "After PC
    // has been idle for 3 minutes".
    QStringList choices {QStringLiteral("Never"), QStringLiteral("After PC has been idle for 1 minute")};
    for (int minutes = 2; minutes <= MaxIdleMinutes; ++minutes) {
        choices.append(QStringLiteral("After PC has been idle for %1 minutes").arg(minutes));
    }
    return choices;
}

int EncryptOptionsLogic::logOffChoice() const
{
    return m_options.encryptOption;
}

void EncryptOptionsLogic::chooseLogOff(int index)
{
    // Indexes outside the list are ignored, and nothing is saved.
    if (index < 0 || index > MaxIdleMinutes) {
        return;
    }
    m_options.encryptOption = static_cast<std::uint8_t>(index);
    m_saveOptions();
}

QStringList EncryptOptionsLogic::commandLineChoices()
{
    return {QStringLiteral("Ask me each time"), QStringLiteral("Give them while I am logged on")};
}

int EncryptOptionsLogic::commandLineChoice() const
{
    // The sealed file is read each time, so the choice shows "Ask me each time" as soon as the key
    // is dropped.
    return m_commandLineAccess.givesWithoutAsking() ? 1 : 0;
}

bool EncryptOptionsLogic::commandLineChoiceEnabled() const
{
    return m_session.isLoggedOn();
}

void EncryptOptionsLogic::chooseCommandLine(int index)
{
    // Other indexes are ignored; choosing 1 while no key is held leaves the file unchanged.
    if (index == 0 || index == 1) {
        m_commandLineAccess.setGivesWithoutAsking(index == 1);
    }
}

QString EncryptOptionsLogic::logOnCaption() const
{
    return m_session.isLoggedOn() ? QStringLiteral("Log Off Now") : QStringLiteral("Log On Now");
}

bool EncryptOptionsLogic::changeEnabled() const
{
    return m_session.isLoggedOn() || m_session.hasMasterPassword();
}

void EncryptOptionsLogic::logOnOrOff()
{
    if (m_session.isLoggedOn()) {
        m_session.logOff();
    } else if (m_session.hasMasterPassword()) {
        m_prompts.askToLogOn();
    } else {
        m_prompts.askForNewMasterPassword();
    }
}

EncryptOptionsLogic::ChangeOutcome EncryptOptionsLogic::change(const QString& oldTyped,
                                                               const QString& newTyped,
                                                               const QString& confirmTyped,
                                                               ChangeProgress& progress)
{
    // All three boxes are trimmed by the same rule, so they are compared alike.
    const QString oldPassword = PasswordRules::trimmed(oldTyped);
    if (oldPassword.isEmpty()) {
        m_shell.playAlertSound();
        return {false, false, Box::Old, false};
    }
    // A damaged key file, lack of memory or a wrong old password each ends the change with a
    // warning pointing back at the old box, before the new password is examined.
    EncryptionSession::Unlocked unlocked = m_session.unlock(oldPassword);
    if (unlocked.check == EncryptionSession::Check::Damaged) {
        m_messages.warning(PasswordLogOn::KeyFileDamagedText);
        return {false, false, Box::Old, false};
    }
    if (unlocked.check == EncryptionSession::Check::NoMemory) {
        m_messages.warning(PasswordLogOn::NoMemoryText);
        return {false, false, Box::Old, false};
    }
    if (unlocked.check == EncryptionSession::Check::Wrong) {
        m_messages.warning(OldPasswordWrongText);
        return {true, false, Box::Old, false};
    }
    const QString newPassword = PasswordRules::trimmed(newTyped);
    if (newPassword.isEmpty()) {
        m_shell.playAlertSound();
        return {false, false, Box::New, false};
    }
    const PasswordRules::Problem problem = PasswordRules::check(newPassword, PasswordRules::trimmed(confirmTyped));
    if (problem != PasswordRules::Problem::None) {
        m_messages.warning(PasswordRules::message(problem));
        return {false, true, Box::New, false};
    }

    // The files are listed before the key is replaced so that progress can begin with their count;
    // each counted file then advances it by one step.
    const QStringList candidates = m_census.candidateFiles();
    progress.begin(static_cast<int>(candidates.size()));
    // The data key from unlocking is moved in, and progress is closed again if memory runs out.
    if (m_session.replaceMasterPassword(std::move(*unlocked.dataKey), newPassword)
        == EncryptionSession::Change::NoMemory) {
        progress.end();
        m_messages.warning(PasswordLogOn::NoMemoryText);
        return {true, true, Box::Old, false};
    }
    m_encryptedClipCount = m_census.countEncrypted(candidates, [&] { progress.stepDone(); });
    progress.end();
    m_messages.warning(ChangeCompleteText);
    return {true, true, Box::Unchanged, true};
}

} // namespace corvane
