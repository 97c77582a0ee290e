#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>

namespace corvane {

// What one directory entry is, without following a symbolic link.
struct EntryStatus
{
    enum class Type { Missing, File, Folder, Other };
    Type type = Type::Missing;
    std::int64_t size = 0;

    bool exists() const { return type != Type::Missing; }
};

struct FreeSpace
{
    std::uint64_t freeBytes = 0;
    std::uint64_t clusterBytes = 0;
};

class ReadFile
{
public:
    virtual ~ReadFile() = default;
    // Bytes read into buffer; 0 at the end; -1 on an error (text in error()).
    virtual std::int64_t read(char* buffer, std::int64_t size) = 0;
    // The same from a place in the file, without moving on.
    virtual std::int64_t readAt(char* buffer, std::int64_t size, std::int64_t offset) = 0;
    virtual QString error() const = 0;
};

class WriteFile
{
public:
    virtual ~WriteFile() = default;
    virtual bool write(const char* data, std::int64_t size) = 0;
    // Reads back what the file system holds now, from a place in the file; -1 on an error.
    virtual std::int64_t readBack(char* buffer, std::int64_t size, std::int64_t offset) = 0;
    // The size the file system gives the file now; -1 on an error.
    virtual std::int64_t size() = 0;
    // Closes the file; false when a late write error shows up.
    virtual bool finish() = 0;
    virtual QString error() const = 0;
};

// The file-system calls that backup, restore and move make, so that tests can make any one of them fail.
// Every failing call gives the system's reason in error.
class FileOps
{
public:
    virtual ~FileOps() = default;

    virtual EntryStatus status(const QString& path) = 0;
    // The names in a folder, without "." and "..". Nothing and ok false when it cannot be read.
    virtual QStringList list(const QString& folder, bool* ok, QString* error) = 0;
    virtual std::unique_ptr<ReadFile> openRead(const QString& path, QString* error) = 0;
    // Creates a new private file (mode 0600) for writing and reading back; fails when the name exists, so
    // nothing is ever overwritten.
    virtual std::unique_ptr<WriteFile> createNew(const QString& path, QString* error) = 0;
    // Creates one private folder (mode 0700); fails when it exists.
    virtual bool makeFolder(const QString& path, QString* error) = 0;
    // Renames within one file system; fails rather than replace an existing folder with content.
    virtual bool rename(const QString& from, const QString& to, QString* error) = 0;
    virtual bool removeFile(const QString& path, QString* error) = 0;
    // Removes an empty folder.
    virtual bool removeFolder(const QString& path, QString* error) = 0;
    // Puts everything written on the file system that holds path on the disk.
    virtual bool syncFileSystem(const QString& path, QString* error) = 0;
    virtual std::optional<FreeSpace> freeSpace(const QString& path) = 0;
};

// The real file system, through the POSIX calls.
class PosixFileOps : public FileOps
{
public:
    EntryStatus status(const QString& path) override;
    QStringList list(const QString& folder, bool* ok, QString* error) override;
    std::unique_ptr<ReadFile> openRead(const QString& path, QString* error) override;
    std::unique_ptr<WriteFile> createNew(const QString& path, QString* error) override;
    bool makeFolder(const QString& path, QString* error) override;
    bool rename(const QString& from, const QString& to, QString* error) override;
    bool removeFile(const QString& path, QString* error) override;
    bool removeFolder(const QString& path, QString* error) override;
    bool syncFileSystem(const QString& path, QString* error) override;
    std::optional<FreeSpace> freeSpace(const QString& path) override;
};

} // namespace corvane
