#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace corvane {

class EncryptedClipCensus;
class EncryptionSession;
class PasswordPrompts;
class ShellPort;
class UserMessages;
struct OptionsRecord;

// The rules of the "Encryption Options" window: automatic log-off, log on and off, and changing the
// master password.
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
                        const EncryptedClipCensus& census,
                        ShellPort& shell,
                        UserMessages& messages);

    // "Never", then "After PC has been idle for 1 minute" to "... 5 minutes"; indexes 0 to 5.
    static QStringList logOffChoices();
    int logOffChoice() const;
    // Stores the choice and saves the options at once.
    void chooseLogOff(int index);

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
    const EncryptedClipCensus& m_census;
    ShellPort& m_shell;
    UserMessages& m_messages;
    int m_encryptedClipCount = 0;
};

} // namespace corvane
