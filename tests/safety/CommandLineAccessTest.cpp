/*
 * Checks CommandLineAccess, which keeps the permission to hand out clips without asking for the
 * password as a file in the data folder. The fixture sets a master password first, so the session
 * is logged on and setGivesWithoutAsking can seal the permission. Tests put chosen bytes in the
 * file's place and expect givesWithoutAsking to answer true only for what this session sealed, and
 * only while it holds the key.
 */
#include "safety/CommandLineAccess.h"

#include "SafetyTestSupport.h"

#include <QFileInfo>

using namespace corvane;
using namespace corvane::test;

namespace {

class CommandLineAccessTest : public SafetyFolder
{
protected:
    CommandLineAccessTest() { session.setMasterPassword(QStringLiteral("master pass")); }

    QString file() const { return folder.file(CommandLineAccess::FileName); }

    // Built after the fixture's constructor body has set the password.
    CommandLineAccess access {session, files, folder.path()};
};

} // namespace

TEST_F(CommandLineAccessTest, OnlyAPermissionSealedWithThisKeyGivesClipsWithoutAsking)
{
    ASSERT_TRUE(access.setGivesWithoutAsking(true));
    const QByteArray sealed = readFile(file());

    // Another data folder's own permission, sealed under its own key.
    TempFolder other;
    // Same password, its own folder: a different key, so its sealed permission must not count
    // here.
    EncryptionSession otherSession(files, other.path(), KdfLimits::minimum());
    otherSession.setMasterPassword(QStringLiteral("master pass"));
    ASSERT_TRUE(CommandLineAccess(otherSession, files, other.path()).setGivesWithoutAsking(true));
    const QByteArray otherSealed = readFile(other.file(CommandLineAccess::FileName));

    const struct
    {
        const char* name;
        QByteArray bytes; // null: no file
        bool gives;
    } cases[] = {
        {"no file: ask", QByteArray(), false},
        {"the sealed permission", sealed, true},
        {"written in plain by another program", "1", false},
        {"another folder's, sealed under its key", otherSealed, false},
        {"another text sealed with this key (an encrypted clip's)", *session.encrypt("a clip"), false},
        {"the permission cut short", sealed.left(sealed.size() - 4), false},
        {"the permission behind a wall of bytes", QByteArray(8192, 'x') + sealed, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Removed on each pass so one case's file cannot carry over to the next.
        QFile::remove(file());
        if (!c.bytes.isNull()) {
            writeFile(file(), c.bytes);
        }
        EXPECT_EQ(access.givesWithoutAsking(), c.gives);
    }
}

TEST_F(CommandLineAccessTest, GivingNeedsTheKeyAndAskingDoesNot)
{
    ASSERT_TRUE(access.setGivesWithoutAsking(true));
    EXPECT_TRUE(access.givesWithoutAsking());
    // Without the key the permission cannot be read: every request asks for the password anyway.
    session.logOff();
    EXPECT_FALSE(access.givesWithoutAsking());
    ASSERT_EQ(session.logOn(QStringLiteral("master pass")), EncryptionSession::Check::Accepted);
    EXPECT_TRUE(access.givesWithoutAsking());

    session.logOff();
    // Turning the permission off needs no key: the file is just removed.
    EXPECT_TRUE(access.setGivesWithoutAsking(false));
    EXPECT_FALSE(QFileInfo::exists(file()));
    // Turning it on needs the key, so while logged off it fails and writes nothing.
    EXPECT_FALSE(access.setGivesWithoutAsking(true));
    EXPECT_FALSE(QFileInfo::exists(file()));
}
