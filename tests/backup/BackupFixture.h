#pragma once

#include "TestSupport.h"
#include "backup/BackupOperations.h"
#include "backup/FileOps.h"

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

    std::unique_ptr<ReadFile> openRead(const QString& path, QString* error) override;
    std::unique_ptr<WriteFile> createNew(const QString& path, QString* error) override;
    std::optional<FreeSpace> freeSpace(const QString& path) override;

private:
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

} // namespace corvane::test
