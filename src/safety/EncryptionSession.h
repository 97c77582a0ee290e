#pragma once

#include "safety/KdfLimits.h"
#include "safety/SecureKey.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <map>
#include <optional>

namespace corvane {

class DataFiles;

// The master password of one data folder and the data key held while the user is logged on. The key
// lives in locked memory and is wiped on log-off. Nothing here asks the user anything; the forms do.
class EncryptionSession
{
public:
    enum class Check {
        Accepted,
        Wrong,
        Damaged, // Keys.dat is missing, truncated or not of this program
        NoMemory, // the key derivation could not have the memory it needs
    };

    enum class Change {
        Done,
        Refused, // a master password is set already
        NoMemory, // the key derivation could not have the memory it needs; nothing was changed
    };

    struct Unlocked
    {
        Check check = Check::Wrong;
        std::optional<SecureKey> dataKey; // set when accepted
    };

    EncryptionSession(DataFiles& files, QString dataFolder, KdfLimits limits = KdfLimits::moderate());

    // Another data folder has other keys: the user is logged off.
    void setDataFolder(const QString& dataFolder);
    QString keyFilePath() const;

    // A master password is set when Keys.dat exists.
    bool hasMasterPassword() const;
    bool isLoggedOn() const { return m_dataKey.has_value(); }

    // Tries a password without changing the session.
    Unlocked unlock(const QString& password) const;
    Check logOn(const QString& password);
    // Logs on with a key that unlock() gave.
    void adopt(SecureKey dataKey);
    void logOff();
    // Called after every log-off, to close what shows decrypted text.
    void setLogOffHandler(std::function<void()> handler) { m_logOffHandler = std::move(handler); }
    // Further windows that show decrypted text are closed by listeners of their own; the id removes one.
    int addLogOffListener(std::function<void()> listener);
    void removeLogOffListener(int id);

    // Writes a new Keys.dat with a fresh data key and logs on. Refuses when a master password is already
    // set, because a new data key would lock out every clip encrypted under the old one.
    Change setMasterPassword(const QString& password);
    // Wraps the data key under the new password, replaces Keys.dat in one step and logs on with it.
    Change replaceMasterPassword(SecureKey dataKey, const QString& newPassword);

    // The stored text of an encrypted clip; nothing when logged off.
    std::optional<QByteArray> encrypt(const QByteArray& plainText) const;
    // The plain text of a stored encrypted text; nothing when logged off or when it fails its check.
    std::optional<QByteArray> decrypt(const QByteArray& storedText) const;
    // The same for clip texts as the clip files hold them.
    std::optional<QString> encryptText(const QString& plainText) const;
    std::optional<QString> decryptText(const QString& storedText) const;

private:
    DataFiles& m_files;
    QString m_dataFolder;
    KdfLimits m_limits;
    std::optional<SecureKey> m_dataKey;
    std::function<void()> m_logOffHandler;
    std::map<int, std::function<void()>> m_logOffListeners;
    int m_nextListener = 1;
};

} // namespace corvane
