/*
 * Checks the runtime folder and the single-instance lock against the real file system.
 * RuntimeFolder::prepare is run over folders in different states, and its returned problem text is
 * compared with what each state should report. SingleInstance::claim is tried against a folder
 * others may write, against leftover lock files, and against lock holders in forked child
 * processes. Each test uses a fresh TempFolder, so no lock file or socket carries over between
 * cases. The fork tests rely on flock locks ending with the holding process, and on a pipe signal
 * so the claim never runs before the child holds the lock.
 */
#include "foundation/SingleInstance.h"

#include "TestSupport.h"
#include "foundation/RuntimeFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace corvane;
using namespace corvane::test;

namespace {

const QString Key = QStringLiteral("T");

// Gives the permission bits of the path itself, not of a link's target, because lstat does not
// follow links. The mask 07777 keeps the set-id, sticky and rwx bits and drops the file-type bits.
// A failed lstat leaves the status zeroed, so a missing path reads as mode 0.
mode_t modeOf(const QString& path)
{
    struct stat status
    { };
    lstat(QFile::encodeName(path).constData(), &status);
    return status.st_mode & 07777;
}

} // namespace

TEST(RuntimeFolder, OnlyAFolderOfThisUsersOwnIsUsed)
{
    // Each case builds the entry at path, using beside as a second path in the same TempFolder
    // when it needs a link target. It then states whether prepare should accept the entry and a
    // fragment the returned problem text must contain.
    struct Case
    {
        const char* name;
        std::function<void(const QString& path, const QString& beside)> make;
        bool usable;
        const char* problem;
    };
    const std::vector<Case> cases {
        {"missing: made private", [](const QString&, const QString&) {}, true, ""},
        {"ours and private",
         [](const QString& path, const QString&) { mkdir(QFile::encodeName(path), 0700); },
         true,
         ""},
        {"ours, others may read",
         [](const QString& path, const QString&) { mkdir(QFile::encodeName(path), 0755); },
         true,
         ""},
        {"ours, others may write",
         [](const QString& path, const QString&) {
             // mkdir's mode is reduced by the umask, so the separate chmod is what really gives
             // other users write permission.
             mkdir(QFile::encodeName(path), 0700);
             chmod(QFile::encodeName(path), 0777);
         },
         false,
         "Other users may create files in the folder"},
        {"a link to a folder of ours",
         [](const QString& path, const QString& beside) {
             // The link's target exists and is a private folder of ours, so being a link is the
             // only thing wrong with path.
             mkdir(QFile::encodeName(beside), 0700);
             (void)!symlink(QFile::encodeName(beside), QFile::encodeName(path));
         },
         false,
         "is a link"},
        {"a file", [](const QString& path, const QString&) { writeFile(path, "x"); }, false, "is not a folder"},
        {"another user's",
         [](const QString& path, const QString&) {
             mkdir(QFile::encodeName(path), 0700);
             (void)!chown(QFile::encodeName(path), 65534, 65534);
         },
         // Only root can give a folder away; elsewhere it stays ours.
         getuid() != 0,
         getuid() != 0 ? "" : "belongs to another user"},
    };
    // A fresh TempFolder for each case means path never exists before make runs, so the "missing"
    // case really starts from nothing.
    for (const Case& test : cases) {
        TempFolder folder;
        const QString path = folder.file(QStringLiteral("runtime"));
        test.make(path, folder.file(QStringLiteral("elsewhere")));
        const QString problem = RuntimeFolder::prepare(path);
        EXPECT_EQ(problem.isEmpty(), test.usable) << test.name << ": " << problem.toStdString();
        EXPECT_TRUE(problem.contains(QString::fromUtf8(test.problem))) << test.name << ": " << problem.toStdString();
        // Only the case that left the path absent checks the mode prepare created it with: 0700,
        // readable and writable by the owner alone.
        if (QString::fromUtf8(test.name).startsWith(QStringLiteral("missing"))) {
            EXPECT_EQ(modeOf(path), 0700u);
        }
    }
}

TEST(RuntimeFolder, TheFallbackIsTheUsersOwnNeverTheSharedTemporaryFolder)
{
    // The variable is cleared so preferred() has to choose its fallback. The old value is put back
    // before the checks run.
    const QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
    qunsetenv("XDG_RUNTIME_DIR");
    const QString preferred = RuntimeFolder::preferred();
    qputenv("XDG_RUNTIME_DIR", saved);
    EXPECT_NE(QDir::cleanPath(preferred), QDir::cleanPath(QDir::tempPath()));
    // The fallback's last component must carry the effective uid or start with "runtime-", a name
    // tied to this user rather than the shared temporary folder itself.
    EXPECT_TRUE(QFileInfo(preferred).fileName().contains(QString::number(geteuid()))
                || QFileInfo(preferred).fileName().startsWith(QStringLiteral("runtime-")))
        << preferred.toStdString();
}

TEST(SingleInstance, AStartInAFolderOthersMayWriteIsRefusedWithTheReason)
{
    TempFolder folder;
    // chmod 0777 makes the folder writable by others. claim must refuse before creating anything,
    // so no socket file may appear.
    chmod(QFile::encodeName(folder.path()), 0777);
    SingleInstance instance(folder.path(), Key);
    EXPECT_EQ(instance.claim(), SingleInstance::Claim::Failed);
    EXPECT_TRUE(instance.failureText().contains(QStringLiteral("Other users may create files")));
    EXPECT_FALSE(QFileInfo::exists(SingleInstance::socketPath(folder.path(), Key)));
}

TEST(SingleInstance, AGarbledOrLeftOverLockFileDoesNotBlockTheStart)
{
    // Two leftovers: bytes that are no valid note, and a note shaped like a holder's record. No
    // process holds a flock on either file, so claim takes the lock and rewrites the file.
    for (const QByteArray& left : {QByteArray("\x01\xff garbage"), QByteArray("99999999\nnowhere\nlong ago\n")}) {
        TempFolder folder;
        writeFile(SingleInstance::lockPath(folder.path(), Key), left);
        SingleInstance instance(folder.path(), Key);
        EXPECT_EQ(instance.claim(), SingleInstance::Claim::Claimed) << instance.failureText().toStdString();
        // The lock file now names its holder.
        EXPECT_TRUE(readFile(SingleInstance::lockPath(folder.path(), Key))
                        .startsWith(QByteArray::number(QCoreApplication::applicationPid()) + '\n'));
    }
}

TEST(SingleInstance, TheLockGoesWithAHolderThatDied)
{
    TempFolder folder;
    const QByteArray lock = QFile::encodeName(SingleInstance::lockPath(folder.path(), Key));
    // The child takes an exclusive flock and exits without unlocking. The kernel drops flock locks
    // when the process's descriptors close at exit, so the parent must still be able to claim.
    const pid_t child = fork();
    if (child == 0) {
        const int fd = open(lock.constData(), O_RDWR | O_CREAT, 0600);
        _exit(flock(fd, LOCK_EX) == 0 ? 0 : 1); // ends holding it
    }
    int status = 0;
    // Reaping the child first ensures the lock is already gone when the claim runs, rather than
    // racing the child's exit.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    SingleInstance instance(folder.path(), Key);
    EXPECT_EQ(instance.claim(), SingleInstance::Claim::Claimed) << instance.failureText().toStdString();
}

TEST(SingleInstance, AHolderThatDoesNotAnswerIsNamedInsteadOfEndingSilently)
{
    TempFolder folder;
    const QByteArray lock = QFile::encodeName(SingleInstance::lockPath(folder.path(), Key));
    // The child writes to this pipe once it holds the lock and has written its note, so the
    // parent's claim is sure to meet a live holder.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    // A holder of the lock with no socket: hung, or started by something else.
    const pid_t child = fork();
    if (child == 0) {
        const int fd = open(lock.constData(), O_RDWR | O_CREAT, 0600);
        flock(fd, LOCK_EX);
        // The note's first line is the pid and its second the host; the failure text is expected
        // to quote both back.
        const QByteArray note = QByteArray::number(getpid()) + "\nsomehost\n2026-12-13T10:00:00\n";
        (void)!write(fd, note.constData(), static_cast<size_t>(note.size()));
        (void)!write(ready[1], "r", 1);
        // pause keeps the holder alive and silent. It has no socket to answer on, and it stays so
        // until the parent kills it.
        pause();
        _exit(0);
    }
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    SingleInstance instance(folder.path(), Key);
    const SingleInstance::Claim claim = instance.claim();
    // The holder is killed and reaped before the checks, so it cannot outlive the test whatever
    // they find.
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    EXPECT_EQ(claim, SingleInstance::Claim::Failed);
    EXPECT_TRUE(instance.failureText().contains(QStringLiteral("process %1 on somehost").arg(child)))
        << instance.failureText().toStdString();
    EXPECT_TRUE(instance.failureText().contains(QStringLiteral("does not answer")));
}
