/*
 * Holds the data key of one data folder through its life. unlock() tries a password against
 * Keys.dat without changing state. logOn() and adopt() store the key, and logOff() drops it and
 * notifies the log-off handler and listeners. setMasterPassword() and replaceMasterPassword()
 * write Keys.dat and then adopt the key they used. The encrypt and decrypt methods return nothing
 * unless a key is held.
 */
#include "safety/EncryptionSession.h"

#include "foundation/AnsiText.h"
#include "foundation/DataFiles.h"
#include "safety/EncryptedClip.h"
#include "safety/KeyFile.h"
#include "safety/MasterKey.h"

#include <QFileInfo>

#include <new>

namespace corvane {

namespace {

// Runs a key derivation, which may need hundreds of megabytes; nothing when they cannot be had.
template <typename Derive>
auto withMemory(Derive derive) -> std::optional<decltype(derive())>
{
    // MasterKey turns a failed derivation into std::bad_alloc, so a real allocation failure and a
    // refused derivation both come back as nothing here.
    try {
        return derive();
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}

} // namespace

EncryptionSession::EncryptionSession(DataFiles& files, QString dataFolder, KdfLimits limits)
    : m_files(files)
    , m_dataFolder(std::move(dataFolder))
    , m_limits(limits)
{ }

void EncryptionSession::setDataFolder(const QString& dataFolder)
{
    // Logging off before the folder changes means a key of the old folder is never held beside the
    // new folder's Keys.dat. Setting the same folder again keeps the user logged on.
    if (dataFolder != m_dataFolder) {
        logOff();
        m_dataFolder = dataFolder;
    }
}

QString EncryptionSession::keyFilePath() const
{
    return m_dataFolder + KeyFile::FileName;
}

bool EncryptionSession::hasMasterPassword() const
{
    return QFileInfo::exists(keyFilePath());
}

EncryptionSession::Unlocked EncryptionSession::unlock(const QString& password) const
{
    // Anything decode() rejects, including a wrong size or out-of-range limits, reports Damaged
    // before any costly derivation runs.
    const std::optional<KeyFile> file = KeyFile::decode(m_files.read(keyFilePath()));
    if (!file) {
        return {Check::Damaged, std::nullopt};
    }
    // There are two layers here: an empty outer optional means the derivation lacked memory, and
    // an empty inner one means the password failed the check.
    std::optional<std::optional<SecureKey>> dataKey = withMemory([&] { return MasterKey::unwrap(*file, password); });
    if (!dataKey) {
        return {Check::NoMemory, std::nullopt};
    }
    if (!*dataKey) {
        return {Check::Wrong, std::nullopt};
    }
    return {Check::Accepted, std::move(*dataKey)};
}

EncryptionSession::Check EncryptionSession::logOn(const QString& password)
{
    Unlocked unlocked = unlock(password);
    if (unlocked.dataKey) {
        adopt(std::move(*unlocked.dataKey));
    }
    return unlocked.check;
}

void EncryptionSession::adopt(SecureKey dataKey)
{
    m_dataKey = std::move(dataKey);
}

void EncryptionSession::logOff()
{
    const bool wasLoggedOn = isLoggedOn();
    // The key is dropped before anyone is told, so the handler and listeners already see
    // isLoggedOn() as false.
    m_dataKey.reset();
    // Thanks to wasLoggedOn, a second log-off in a row calls neither the handler nor the
    // listeners.
    if (wasLoggedOn && m_logOffHandler) {
        m_logOffHandler();
    }
    if (wasLoggedOn) {
        // A listener may remove itself while it runs.
        const auto listeners = m_logOffListeners;
        for (const auto& [id, listener] : listeners) {
            listener();
        }
    }
}

int EncryptionSession::addLogOffListener(std::function<void()> listener)
{
    // Ids start at 1 and only grow, so a removed id is never handed out again. Removing an unknown
    // id does nothing.
    const int id = m_nextListener++;
    m_logOffListeners.emplace(id, std::move(listener));
    return id;
}

void EncryptionSession::removeLogOffListener(int id)
{
    m_logOffListeners.erase(id);
}

EncryptionSession::Change EncryptionSession::setMasterPassword(const QString& password)
{
    if (hasMasterPassword()) {
        return Change::Refused;
    }
    std::optional<MasterKey::Created> created = withMemory([&] { return MasterKey::create(password, m_limits); });
    if (!created) {
        return Change::NoMemory;
    }
    // The key file is written before the key is adopted; on NoMemory neither happens.
    m_files.write(keyFilePath(), created->file.encode());
    adopt(std::move(created->dataKey));
    return Change::Done;
}

EncryptionSession::Change EncryptionSession::replaceMasterPassword(SecureKey dataKey, const QString& newPassword)
{
    // wrap() draws a new salt and nonce but keeps the same data key, so every clip already
    // encrypted still opens after the change.
    const std::optional<KeyFile> file = withMemory([&] { return MasterKey::wrap(dataKey, newPassword, m_limits); });
    if (!file) {
        return Change::NoMemory;
    }
    m_files.write(keyFilePath(), file->encode());
    adopt(std::move(dataKey));
    return Change::Done;
}

std::optional<QByteArray> EncryptionSession::encrypt(const QByteArray& plainText) const
{
    if (!m_dataKey) {
        return std::nullopt;
    }
    return EncryptedClip::seal(*m_dataKey, plainText);
}

std::optional<QByteArray> EncryptionSession::decrypt(const QByteArray& storedText) const
{
    if (!m_dataKey) {
        return std::nullopt;
    }
    return EncryptedClip::open(*m_dataKey, storedText);
}

std::optional<QString> EncryptionSession::encryptText(const QString& plainText) const
{
    // Clip texts become bytes through the ANSI encoding before sealing, and the stored bytes come
    // back to text the same way.
    const std::optional<QByteArray> stored = encrypt(encodeAnsi(plainText));
    return stored ? std::optional<QString>(decodeAnsi(*stored)) : std::nullopt;
}

std::optional<QString> EncryptionSession::decryptText(const QString& storedText) const
{
    const std::optional<QByteArray> plainText = decrypt(encodeAnsi(storedText));
    return plainText ? std::optional<QString>(decodeAnsi(*plainText)) : std::nullopt;
}

} // namespace corvane
