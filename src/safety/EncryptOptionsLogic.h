#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace corvane {

class CommandLineAccess;
class EncryptedClipCensus;
class EncryptionSession;
class PasswordPrompts;
class ShellPort;
class UserMessages;
struct OptionsRecord;

// The rules of the "Encryption Options" window: automatic log-off, log on and off, changing the master
// password, and whether command-line programs are given encrypted clips without asking.
class EncryptOptionsLogic
{
public:
    enum class Box { Unchanged, Old, New };

    struct ChangeOutcome
    {
        bool clearOld = false;
        bool clearNew = false; // both new boxes
        Box focus = Box::Unchanged;
        bool changed = false;
    };

    // The window's side of a change while it runs.
    class ChangeProgress
    {
    public:
        virtual ~ChangeProgress() = default;
        // The change has been accepted; fileCount files are to be looked at.
        virtual void begin(int fileCount) = 0;
        virtual void stepDone() = 0;
        virtual void end() = 0;
    };

    static inline const QString ChangeCompleteText = QStringLiteral("Change complete,");
    static inline const QString OldPasswordWrongText = QStringLiteral("Old password is incorrect.\nPlease re-enter.");

    EncryptOptionsLogic(EncryptionSession& session,
                        OptionsRecord& options,
                        std::function<void()> saveOptions,
                        PasswordPrompts& prompts,
                        CommandLineAccess& commandLineAccess,
                        const EncryptedClipCensus& census,
                        ShellPort& shell,
                        UserMessages& messages);

    // "Never", then "After PC has been idle for 1 minute" to "... 5 minutes"; indexes 0 to 5.
    static QStringList logOffChoices();
    int logOffChoice() const;
    // Stores the choice and saves the options at once.
    void chooseLogOff(int index);

    // "Ask me each time", then "Give them while I am logged on"; indexes 0 and 1.
    static QStringList commandLineChoices();
    int commandLineChoice() const;
    // Giving them needs the key that seals the choice: only while logged on.
    bool commandLineChoiceEnabled() const;
    // Stores the choice at once.
    void chooseCommandLine(int index);

    QString logOnCaption() const;
    bool changeEnabled() const;
    // "Log On Now" / "Log Off Now".
    void logOnOrOff();

    // "Change", with the three boxes as typed.
    ChangeOutcome
    change(const QString& oldTyped, const QString& newTyped, const QString& confirmTyped, ChangeProgress& progress);
    // How many encrypted clips the last change found.
    int encryptedClipCount() const { return m_encryptedClipCount; }

private:
    EncryptionSession& m_session;
    OptionsRecord& m_options;
    std::function<void()> m_saveOptions;
    PasswordPrompts& m_prompts;
    CommandLineAccess& m_commandLineAccess;
    const EncryptedClipCensus& m_census;
    ShellPort& m_shell;
    UserMessages& m_messages;
    int m_encryptedClipCount = 0;
};

} // namespace corvane
