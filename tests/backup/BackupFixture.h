#pragma once

#include "TestSupport.h"
#include "backup/BackupOperations.h"
#include "backup/FileOps.h"
#include "foundation/DataFiles.h"

#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>
#include <gtest/gtest.h>
#include <optional>

namespace corvane::test {

// Every entry below a folder: files with their bytes, folders, and links with where they point.
using FolderSnapshot = QMap<QString, QByteArray>;
FolderSnapshot snapshot(const QString& folder);
// Compares two snapshots and names the entries that differ.
::testing::AssertionResult sameTree(const FolderSnapshot& actual, const FolderSnapshot& expected);
// The names directly in folder (to see that no working folder was left beside a target).
QStringList namesIn(const QString& folder);

// A data folder as a user's looks after some use: settings, keys, sheet names, sheets, the clipboard area,
// history, deleted clips, hot-key and macro clips and the planner's files. Every file has content.
void fillDataFolder(const QString& folder, int sheets = 3, int clipsPerSheet = 4);

// The real file system with a fault at one chosen place.
class FaultyFileOps : public PosixFileOps
{
public:
    enum class Fault {
        None,
        UnreadableSource, // the n-th source file cannot be opened
        FullTarget, // the n-th copy cannot be written: no space left
        CorruptCopy, // the n-th copy is changed on its way to the disk, without an error
    };

    Fault fault = Fault::None;
    int faultAt = 0; // 0-based among the copied files
    QString faultName; // when set, the fault strikes the copy of the file of this name instead
    QString sourcePrefix; // paths that count as source files
    // Runs before the n-th file of the copy is made (to fill a real file system, or to press Stop).
    std::function<void(int)> beforeCopy;
    bool unknownFreeSpace = false;
    // The rename of this number (0-based) fails as between two disks.
    int failRenameAt = -1;

    std::unique_ptr<ReadFile> openRead(const QString& path, QString* error) override;
    std::unique_ptr<WriteFile> createNew(const QString& path, QString* error) override;
    std::optional<FreeSpace> freeSpace(const QString& path) override;
    bool rename(const QString& from, const QString& to, QString* error) override;

private:
    int m_renames = 0;
    int m_reads = 0;
    int m_copies = 0;
};

class ScriptedQuestions : public BackupQuestions
{
public:
    std::optional<BackupKind> kind = BackupKind::AllData;
    bool overwrite = true;
    bool goOnWithoutSpace = false;
    QStringList asked;
    QStringList warnings;

    std::optional<BackupKind> askKind(const QString& caption) override
    {
        asked.append(caption);
        return kind;
    }
    bool askOverwrite(const QString& first, const QString& second) override
    {
        asked.append(first + QLatin1Char(' ') + second);
        return overwrite;
    }
    bool askUnknownSpace() override
    {
        asked.append(QStringLiteral("unknown space"));
        return goOnWithoutSpace;
    }
    void warn(const QString& text) override { warnings.append(text); }
};

class InlineRunner : public CopyRunner
{
public:
    QStringList messages;
    CopyProgress* progress = nullptr;

    CopyResult run(const QString& message, const std::function<CopyResult(CopyProgress&)>& job) override
    {
        messages.append(message);
        CopyProgress local;
        progress = &local;
        const CopyResult result = job(local);
        progress = nullptr;
        return result;
    }
};

// What an operation talks to: the real file system with a fault to choose, scripted answers, and the copy run
// in line.
struct OperationServices
{
    ThrowingFatal fatal;
    RecordingMessages messages;
    DataFiles files {fatal, messages};
    FaultyFileOps ops;
    ScriptedQuestions questions;
    InlineRunner runner;
};

// A small tmpfs mounted for one test, so that a copy can meet a really full disk. Needs the right to mount.
class SmallFileSystem
{
public:
    explicit SmallFileSystem(const QString& folder, qint64 bytes, bool readOnly = false);
    ~SmallFileSystem();
    bool mounted() const { return m_mounted; }
    // Writes a file until the file system is full.
    void fillUp();
    void release();

private:
    QString m_folder;
    bool m_mounted = false;
};

// Puts this test process into a mount namespace of its own, once, so that the mounts of a test are seen by no
// other process and go with it. Empty when done; otherwise why it could not be done.
QString enterPrivateMountNamespace();

// A folder shown a second time at another path (mount --bind), inside the private mount namespace.
class BindMount
{
public:
    BindMount(const QString& folder, const QString& at);
    ~BindMount();
    // Empty when mounted; otherwise why not.
    QString failure() const { return m_failure; }

private:
    QString m_at;
    QString m_failure;
};

// A small FAT file system, as on a USB stick, made by mkfs.vfat in an image file and mounted through a loop
// device inside the private mount namespace. Names on it differ in case only when spelled differently.
class FatStick
{
public:
    FatStick(const QString& image, const QString& at);
    ~FatStick();
    QString failure() const { return m_failure; }

private:
    QString m_at;
    QString m_failure;
};

} // namespace corvane::test
