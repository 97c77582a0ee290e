/*
 * Checks EncryptionSession: setting, checking and replacing the master password, the keys file it
 * writes, and encrypting clip text while logged on. The SessionFiles fixture builds DataFiles on
 * its fatal and messages objects and a session on a temporary folder with KdfLimits::minimum, so
 * key derivation stays quick; freshSession opens another session on the same folder, as a later
 * run would. Tests read and damage the keys file at keyFilePath directly, and use MasterKey and
 * KeyFile to check that the file holds neither the data key in the clear nor anything derived from
 * the password alone.
 */
#include "safety/EncryptionSession.h"

#include "SafetyTestSupport.h"
#include "TestSupport.h"
#include "foundation/DataFiles.h"
#include "safety/KeyFile.h"
#include "safety/MasterKey.h"

#include <QCryptographicHash>
#include <QDirIterator>

#include <gtest/gtest.h>
#include <sodium.h>

using namespace corvane;
using namespace corvane::test;

namespace {

class SessionFiles : public ::testing::Test
{
protected:
    QByteArray keyFile() const { return readFile(session.keyFilePath()); }
    // A second session reads the keys file from disk instead of sharing the fixture session's
    // state.
    EncryptionSession freshSession() { return EncryptionSession(files, folder.path(), KdfLimits::minimum()); }

    TempFolder folder;
    ThrowingFatal fatal;
    RecordingMessages messages;
    DataFiles files {fatal, messages};
    // Declared after files and folder, which it is built from, so they exist first.
    EncryptionSession session {files, folder.path(), KdfLimits::minimum()};
};

// Flips one bit of a copy: e.g. index 0, bit 7 turns 'C' (0x43) into 0xC3.
QByteArray flipBit(QByteArray bytes, qsizetype index, int bit)
{
    bytes[index] = static_cast<char>(bytes.at(index) ^ (1 << bit));
    return bytes;
}

} // namespace

TEST_F(SessionFiles, SettingTheMasterPasswordWritesKeysDatAndLogsOn)
{
    EXPECT_FALSE(session.hasMasterPassword());
    EXPECT_FALSE(session.isLoggedOn());

    ASSERT_EQ(session.setMasterPassword(QStringLiteral("correct horse")), EncryptionSession::Change::Done);

    EXPECT_TRUE(session.hasMasterPassword());
    EXPECT_TRUE(session.isLoggedOn());
    // The file has exactly KeyFile::Size bytes and starts with the CVKEYS01 tag.
    EXPECT_EQ(keyFile().size(), KeyFile::Size);
    EXPECT_TRUE(keyFile().startsWith("CVKEYS01"));
}

TEST_F(SessionFiles, AnExistingMasterPasswordIsNeverReplacedBySettingANewOne)
{
    ASSERT_EQ(session.setMasterPassword(QStringLiteral("first one")), EncryptionSession::Change::Done);
    const QByteArray before = keyFile();
    session.logOff();

    // A second password is refused even while logged off, and the refusal does not log on.
    EXPECT_EQ(session.setMasterPassword(QStringLiteral("second one")), EncryptionSession::Change::Refused);
    EXPECT_EQ(keyFile(), before);
    EXPECT_FALSE(session.isLoggedOn());
}

TEST_F(SessionFiles, KeyDerivationShortOfMemoryChangesNothing)
{
    // costlyLimits makes derivation need enough memory that a MemoryShortage scope can make it
    // fail.
    EncryptionSession costly(files, folder.path(), costlyLimits());
    {
        MemoryShortage shortage;
        // A failed derivation writes no keys file and leaves the session logged off.
        EXPECT_EQ(costly.setMasterPassword(QStringLiteral("first try")), EncryptionSession::Change::NoMemory);
    }
    EXPECT_FALSE(costly.hasMasterPassword());
    EXPECT_FALSE(costly.isLoggedOn());

    ASSERT_EQ(costly.setMasterPassword(QStringLiteral("second try")), EncryptionSession::Change::Done);
    const QByteArray keys = keyFile();
    const QByteArray stored = *costly.encrypt("kept secret");
    costly.logOff();
    {
        MemoryShortage shortage;
        // A failed logOn must not log on either.
        EXPECT_EQ(costly.logOn(QStringLiteral("second try")), EncryptionSession::Check::NoMemory);
    }
    EXPECT_FALSE(costly.isLoggedOn());

    ASSERT_EQ(costly.logOn(QStringLiteral("second try")), EncryptionSession::Check::Accepted);
    EncryptionSession::Unlocked unlocked = costly.unlock(QStringLiteral("second try"));
    ASSERT_TRUE(unlocked.dataKey);
    {
        MemoryShortage shortage;
        // A failed replacement must keep the old keys file and the key in use.
        EXPECT_EQ(costly.replaceMasterPassword(std::move(*unlocked.dataKey), QStringLiteral("third")),
                  EncryptionSession::Change::NoMemory);
    }
    EXPECT_EQ(keyFile(), keys);
    EXPECT_EQ(costly.decrypt(stored), QByteArray("kept secret"));
}

TEST_F(SessionFiles, LogOnAcceptsOnlyTheRightPassword)
{
    ASSERT_EQ(session.setMasterPassword(QStringLiteral("Paßwort 中")), EncryptionSession::Change::Done);
    const QString stored = *session.encryptText(QStringLiteral("clip"));
    session.logOff();

    // A trailing space or a change of case is a different password.
    EXPECT_EQ(session.logOn(QStringLiteral("Paßwort 中 ")), EncryptionSession::Check::Wrong);
    EXPECT_EQ(session.logOn(QStringLiteral("passwort 中")), EncryptionSession::Check::Wrong);
    EXPECT_FALSE(session.isLoggedOn());
    // Logged off, stored text cannot be decrypted.
    EXPECT_FALSE(session.decryptText(stored).has_value());

    EXPECT_EQ(session.logOn(QStringLiteral("Paßwort 中")), EncryptionSession::Check::Accepted);
    EXPECT_EQ(session.decryptText(stored), QStringLiteral("clip"));
}

TEST_F(SessionFiles, AWrongPasswordLeavesTheKeyInUse)
{
    ASSERT_EQ(session.setMasterPassword(QStringLiteral("right one")), EncryptionSession::Change::Done);
    const QString stored = *session.encryptText(QStringLiteral("still readable"));

    // unlock only reports Wrong; the session keeps its current key and stays logged on.
    const EncryptionSession::Unlocked tried = session.unlock(QStringLiteral("wrong one"));

    EXPECT_EQ(tried.check, EncryptionSession::Check::Wrong);
    EXPECT_TRUE(session.isLoggedOn());
    EXPECT_EQ(session.decryptText(stored), QStringLiteral("still readable"));
}

TEST_F(SessionFiles, EverySingleFlippedBitOfKeysDatIsDetected)
{
    ASSERT_EQ(session.setMasterPassword(QStringLiteral("pa55word")), EncryptionSession::Change::Done);
    session.logOff();
    const QByteArray good = keyFile();
    for (qsizetype index = 0; index < good.size(); ++index) {
        for (int bit = 0; bit < 8; ++bit) {
            writeFile(session.keyFilePath(), flipBit(good, index, bit));
            // Any answer but Accepted passes, whether Wrong or Damaged.
            EXPECT_NE(session.logOn(QStringLiteral("pa55word")), EncryptionSession::Check::Accepted)
                << "byte " << index << " bit " << bit;
            EXPECT_FALSE(session.isLoggedOn());
        }
    }
    // Writing the good bytes back confirms that the damaged files alone caused the refusals.
    writeFile(session.keyFilePath(), good);
    EXPECT_EQ(session.logOn(QStringLiteral("pa55word")), EncryptionSession::Check::Accepted);
}

TEST_F(SessionFiles, KeyFilesOfAnotherShapeAreDamaged)
{
    const QList<QByteArray> damaged = {
        QByteArray(),
        QByteArray(32, '\x5A'), // a check value of the old scheme
        QByteArray(KeyFile::Size, '\0'),
    };
    for (const QByteArray& bytes : damaged) {
        writeFile(session.keyFilePath(), bytes);
        // Each of these must be judged Damaged before any password is tried.
        EXPECT_EQ(session.logOn(QStringLiteral("anything")), EncryptionSession::Check::Damaged);
    }
}

TEST_F(SessionFiles, ChangingThePasswordKeepsEveryClipReadable)
{
    ASSERT_EQ(session.setMasterPassword(QStringLiteral("old secret")), EncryptionSession::Change::Done);
    // An empty text, one character, 32 characters and CJK text.
    const QStringList texts = {QString(), QStringLiteral("a"), QString(32, QLatin1Char('z')), QStringLiteral("日本語")};
    QStringList stored;
    for (const QString& text : texts) {
        stored.append(*session.encryptText(text));
    }
    const QByteArray oldKeyFile = keyFile();

    EncryptionSession::Unlocked unlocked = session.unlock(QStringLiteral("old secret"));
    ASSERT_EQ(unlocked.check, EncryptionSession::Check::Accepted);
    // The clips keep one data key; only its wrapping under the password changes.
    session.replaceMasterPassword(std::move(*unlocked.dataKey), QStringLiteral("new secret"));

    EXPECT_NE(keyFile(), oldKeyFile);
    EXPECT_TRUE(session.isLoggedOn());
    // A later session must accept only the new password and read every clip written before the
    // change.
    EncryptionSession later = freshSession();
    EXPECT_EQ(later.logOn(QStringLiteral("old secret")), EncryptionSession::Check::Wrong);
    ASSERT_EQ(later.logOn(QStringLiteral("new secret")), EncryptionSession::Check::Accepted);
    for (int i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(later.decryptText(stored.at(i)), texts.at(i));
    }
}

TEST_F(SessionFiles, KeysDatHoldsNothingDerivedFromThePasswordAlone)
{
    const QString password = QStringLiteral("hunter2hunter2");
    MasterKey::Created first = MasterKey::create(password, KdfLimits::minimum());
    const MasterKey::Created second = MasterKey::create(password, KdfLimits::minimum());
    const QByteArray bytes = first.file.encode();

    EXPECT_NE(bytes, second.file.encode()) << "a fresh salt every time";
    EXPECT_NE(first.file.salt, second.file.salt);

    // Candidates a keys file could hold without a salt: the password in UTF-8, in Base64 and in
    // raw UTF-16.
    QList<QByteArray> unsalted = {password.toUtf8(), password.toUtf8().toBase64()};
    // Two bytes per UTF-16 unit, so the 14-character password gives 28 bytes.
    QByteArray utf16(reinterpret_cast<const char*>(password.utf16()), password.size() * 2);
    unsalted.append(utf16);
    for (auto algorithm : {QCryptographicHash::Md5,
                           QCryptographicHash::Sha1,
                           QCryptographicHash::Sha256,
                           QCryptographicHash::Sha512,
                           QCryptographicHash::Blake2b_256}) {
        unsalted.append(QCryptographicHash::hash(password.toUtf8(), algorithm));
    }
    QByteArray zeroSaltKey(32, '\0');
    const QByteArray zeroSalt(crypto_pwhash_SALTBYTES, '\0');
    // An Argon2id derivation at the minimum limits with a salt of all zero bytes, another value
    // that depends on the password alone.
    ASSERT_EQ(crypto_pwhash(reinterpret_cast<unsigned char*>(zeroSaltKey.data()),
                            32,
                            password.toUtf8().constData(),
                            static_cast<unsigned long long>(password.toUtf8().size()),
                            reinterpret_cast<const unsigned char*>(zeroSalt.constData()),
                            crypto_pwhash_OPSLIMIT_MIN,
                            crypto_pwhash_MEMLIMIT_MIN,
                            crypto_pwhash_ALG_ARGON2ID13),
              0);
    unsalted.append(zeroSaltKey);
    for (const QByteArray& derived : unsalted) {
        // A match of any candidate's first 16 bytes anywhere in the file fails the test.
        EXPECT_FALSE(bytes.contains(derived.left(16))) << derived.toHex().constData();
    }
    const QByteArray dataKey(reinterpret_cast<const char*>(first.dataKey.data()), SecureKey::Size);
    EXPECT_FALSE(bytes.contains(dataKey.left(16))) << "the data key is stored only wrapped";
}

TEST_F(SessionFiles, ClipTextNeverReachesTheDiskInTheClear)
{
    const QString secret = QStringLiteral("The vault code is 8675309");
    ASSERT_EQ(session.setMasterPassword(QStringLiteral("guard it")), EncryptionSession::Change::Done);
    const QString stored = *session.encryptText(secret);
    EncryptionSession::Unlocked unlocked = session.unlock(QStringLiteral("guard it"));
    session.replaceMasterPassword(std::move(*unlocked.dataKey), QStringLiteral("guard it better"));
    session.logOff();

    EXPECT_FALSE(stored.contains(QStringLiteral("8675309")));
    // Scans every file, hidden ones and subfolders included; searching for "guard it" covers both
    // passwords, since the second starts with it.
    QDirIterator it(folder.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QByteArray bytes = readFile(it.next());
        EXPECT_FALSE(bytes.contains("8675309")) << it.filePath().toStdString();
        EXPECT_FALSE(bytes.contains("guard it")) << it.filePath().toStdString();
    }
}

TEST_F(SessionFiles, LogOffForgetsTheKeyAndTellsItsHandlerOnce)
{
    int handled = 0;
    session.setLogOffHandler([&] { ++handled; });
    ASSERT_EQ(session.setMasterPassword(QStringLiteral("xy")), EncryptionSession::Change::Done);
    const QString stored = *session.encryptText(QStringLiteral("t"));

    session.logOff();
    // The second logOff must not call the handler again.
    session.logOff();

    EXPECT_EQ(handled, 1);
    EXPECT_FALSE(session.isLoggedOn());
    EXPECT_FALSE(session.decryptText(stored).has_value());
    // After logOff, encrypting fails as well as decrypting.
    EXPECT_FALSE(session.encryptText(QStringLiteral("t")).has_value());
}

TEST_F(SessionFiles, AnotherDataFolderLogsOff)
{
    ASSERT_EQ(session.setMasterPassword(QStringLiteral("xy")), EncryptionSession::Change::Done);
    TempFolder other;
    // The new folder has no keys file, so the session logs off and has no master password there.
    session.setDataFolder(other.path());
    EXPECT_FALSE(session.isLoggedOn());
    EXPECT_FALSE(session.hasMasterPassword());
}

TEST(MasterKeyModerate, TheRealLimitsWrapAndUnwrap)
{
    // Uses the moderate limits in place of the minimum ones the other tests use.
    MasterKey::Created created = MasterKey::create(QStringLiteral("moderate cost"), KdfLimits::moderate());
    // The file goes through encode and decode, and the limits must survive the trip.
    const std::optional<KeyFile> file = KeyFile::decode(created.file.encode());
    ASSERT_TRUE(file.has_value());
    EXPECT_EQ(file->limits.opsLimit, KdfLimits::moderate().opsLimit);
    EXPECT_EQ(file->limits.memLimit, KdfLimits::moderate().memLimit);

    const std::optional<SecureKey> key = MasterKey::unwrap(*file, QStringLiteral("moderate cost"));
    ASSERT_TRUE(key.has_value());
    EXPECT_TRUE(key->equals(created.dataKey));
    // A password differing in one letter must not unwrap the key.
    EXPECT_FALSE(MasterKey::unwrap(*file, QStringLiteral("moderate cast")).has_value());
}
