/*
 * Builds and checks the folder trees of the backup tests: it snapshots and compares trees, fills a
 * data folder with known bytes, wraps PosixFileOps in FaultyFileOps to inject read, write,
 * corruption and rename faults, and makes scoped Linux mounts (a size-limited tmpfs, a bind mount,
 * a FAT loop image). FaultyFileOps counts reads, staging-file creations and renames across calls,
 * so a fault index names the n-th such step of the operation under test. BindMount and FatStick
 * first enter a mount namespace private to the process, once per process; all mount helpers report
 * a failure text instead of throwing, which the tests turn into skips, and unmount lazily when
 * destroyed.
 */
#include "BackupFixture.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <cerrno>
#include <cstring>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

namespace corvane::test {

namespace {

class FailingWriteFile : public WriteFile
{
public:
    explicit FailingWriteFile(std::unique_ptr<WriteFile> real)
        : m_real(std::move(real))
    { }
    // For example a 1000-byte write puts 500 bytes into the real file and reports failure, leaving
    // a partial file behind.
    bool write(const char* data, std::int64_t size) override
    {
        // Half the bytes land, then the disk is full, as on a real device.
        m_real->write(data, size / 2);
        return false;
    }
    std::int64_t readBack(char* buffer, std::int64_t size, std::int64_t offset) override
    {
        return m_real->readBack(buffer, size, offset);
    }
    std::int64_t size() override { return m_real->size(); }
    // The real file is still closed, but finish always reports failure, even when write was never
    // called.
    bool finish() override
    {
        m_real->finish();
        return false;
    }
    // The fixed text that the fault tests expect in the operation's message.
    QString error() const override { return QStringLiteral("No space left on device"); }

private:
    std::unique_ptr<WriteFile> m_real;
};

// A device that silently changes one byte of what it is given.
class CorruptingWriteFile : public WriteFile
{
public:
    explicit CorruptingWriteFile(std::unique_ptr<WriteFile> real)
        : m_real(std::move(real))
    { }
    // Flips bit 0x20 of the middle byte, e.g. byte 5 of a 10-byte write; an empty write passes
    // unchanged. The real write's result is returned, so only comparing the copy with its original
    // reveals the change.
    bool write(const char* data, std::int64_t size) override
    {
        QByteArray bytes(data, size);
        if (!bytes.isEmpty()) {
            bytes[bytes.size() / 2] = char(bytes[bytes.size() / 2] ^ 0x20);
        }
        return m_real->write(bytes.constData(), size);
    }
    // Reads back what was really stored, so the flipped byte is visible to a verifying read.
    std::int64_t readBack(char* buffer, std::int64_t size, std::int64_t offset) override
    {
        return m_real->readBack(buffer, size, offset);
    }
    std::int64_t size() override { return m_real->size(); }
    bool finish() override { return m_real->finish(); }
    QString error() const override { return m_real->error(); }

private:
    std::unique_ptr<WriteFile> m_real;
};

// Must be called straight after the failing system call, before another call can change errno.
QString systemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

// Succeeds only when the file opens and every byte of the text is written.
bool writeProcFile(const char* path, const QByteArray& text)
{
    QFile file(QString::fromLatin1(path));
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

// Runs a system tool to its end; empty when it succeeded, otherwise what it said.
QString runTool(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    // The tool gets 60 seconds; after that it is killed and given 5 more seconds to end.
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished(5000);
        return program + QStringLiteral(" did not finish");
    }
    // A crash or a non-zero exit code both count as failure, with the tool's trimmed error output
    // as the message.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        return program + QStringLiteral(": ") + QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
    }
    return {};
}

// When PATH has no match, /usr/sbin and /sbin are searched, since mkfs.vfat and mount may live
// there.
QString findSystemTool(const QString& name)
{
    const QString found = QStandardPaths::findExecutable(name);
    return found.isEmpty()
        ? QStandardPaths::findExecutable(name, {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")})
        : found;
}

// Repeats the seed, adding after each copy one byte equal to the length so far mod 251, then cuts
// to size; seed "txt" starts "txt", byte 3, "txt", byte 7.
QByteArray bytesOf(const QString& seed, int size)
{
    QByteArray bytes;
    bytes.reserve(size);
    const QByteArray base = seed.toUtf8();
    while (bytes.size() < size) {
        bytes += base;
        bytes += char(bytes.size() % 251);
    }
    bytes.truncate(size);
    return bytes;
}

// Parent folders are made first, since writeFile is given the full path.
void put(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    writeFile(path, bytes);
}

} // namespace

// Keys are paths relative to the folder: a "@" suffix marks a symbolic link with its target as
// value, a "/" suffix a folder with an empty value, and a plain path a file with its bytes. Links
// are tested before folders because isDir follows a link; hidden and system entries are included.
FolderSnapshot snapshot(const QString& folder)
{
    FolderSnapshot entries;
    QDirIterator it(folder,
                    QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    // absolutePath has no trailing slash, so one is added before cutting each entry down to its
    // relative path.
    const QString base = QDir(folder).absolutePath() + QLatin1Char('/');
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        const QString relative = info.absoluteFilePath().mid(base.size());
        if (info.isSymLink()) {
            entries.insert(relative + QLatin1Char('@'), info.symLinkTarget().toUtf8());
        } else if (info.isDir()) {
            entries.insert(relative + QLatin1Char('/'), {});
        } else {
            entries.insert(relative, readFile(info.absoluteFilePath()));
        }
    }
    return entries;
}

::testing::AssertionResult sameTree(const FolderSnapshot& actual, const FolderSnapshot& expected)
{
    // Checks both directions: keys missing or changed against the expected tree, then keys only in
    // the actual tree.
    QStringList differences;
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        if (!actual.contains(it.key())) {
            differences.append(QStringLiteral("missing ") + it.key());
        } else if (actual.value(it.key()) != it.value()) {
            differences.append(QStringLiteral("changed ") + it.key());
        }
    }
    for (auto it = actual.cbegin(); it != actual.cend(); ++it) {
        if (!expected.contains(it.key())) {
            differences.append(QStringLiteral("extra ") + it.key());
        }
    }
    if (differences.isEmpty()) {
        return ::testing::AssertionSuccess();
    }
    // The failure message lists every difference, joined by commas.
    return ::testing::AssertionFailure() << differences.join(QStringLiteral(", ")).toStdString();
}

QStringList namesIn(const QString& folder)
{
    // Sorted by name, so two listings of the same folder compare equal.
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
}

// Sizes and seeds are fixed, so two fills of the same path give the same bytes; seeds that include
// the folder path make the same file differ between two folders.
void fillDataFolder(const QString& folder, int sheets, int clipsPerSheet)
{
    const QString base = QDir(folder).absolutePath() + QLatin1Char('/');
    put(base + QStringLiteral("ClipHollin.def"), bytesOf(QStringLiteral("options"), 532));
    put(base + QStringLiteral("Views.dat"), bytesOf(QStringLiteral("views"), 670));
    put(base + QStringLiteral("Views2.dat"), bytesOf(QStringLiteral("txt"), 310));
    put(base + QStringLiteral("Groups.dat"), bytesOf(QStringLiteral("Sheet 1             "), 440));
    put(base + QStringLiteral("Keys.dat"), bytesOf(base + QStringLiteral("keys"), 120));
    put(base + QStringLiteral("Exclude.dat"), bytesOf(QStringLiteral("firefox"), 30));
    for (int sheet = 0; sheet < sheets; ++sheet) {
        for (int cell = 0; cell < clipsPerSheet; ++cell) {
            const QString group = base + QStringLiteral("Group%1/").arg(sheet);
            const QString seed = QStringLiteral("%1-%2-%3").arg(base).arg(sheet).arg(cell);
            // Sizes grow by cell, e.g. cell 3 gives 300 + 3 × 97 = 591 bytes.
            put(group + QStringLiteral("Group.%1").arg(cell), bytesOf(seed + QStringLiteral("data"), 300 + cell * 97));
            put(group + QStringLiteral("Thumb.%1").arg(cell), bytesOf(seed + QStringLiteral("thumb"), 90 + cell));
            put(group + QStringLiteral("Mixer.%1").arg(cell), bytesOf(seed + QStringLiteral("mix"), 40));
        }
    }
    for (int cell = 0; cell < 3; ++cell) {
        const QString seed = base + QString::number(cell);
        put(base + QStringLiteral("Clips/Clip%1.img").arg(cell), bytesOf(seed + QStringLiteral("img"), 5000));
        put(base + QStringLiteral("Clips/Clip%1.tmb").arg(cell), bytesOf(seed + QStringLiteral("tmb"), 120));
        put(base + QStringLiteral("Clips/Clip%1.Mix").arg(cell), bytesOf(seed + QStringLiteral("mix"), 60));
        put(base + QStringLiteral("Group99/Group.%1").arg(cell), bytesOf(seed + QStringLiteral("history"), 700));
        put(base + QStringLiteral("Group99/Thumb.%1").arg(cell), bytesOf(seed + QStringLiteral("hthumb"), 80));
        put(base + QStringLiteral("Group98/Group.%1").arg(cell), bytesOf(seed + QStringLiteral("deleted"), 400));
    }
    // A picture clip larger than what the copy holds in memory at once.
    put(base + QStringLiteral("Clips/Clip3.img"), bytesOf(base + QStringLiteral("picture"), 2600 * 1024 + 17));
    put(base + QStringLiteral("Group20/Group.0"), bytesOf(base + QStringLiteral("hotkey"), 200));
    put(base + QStringLiteral("Group21/Group.0"), bytesOf(base + QStringLiteral("macro"), 210));
    put(base + QStringLiteral("Group21/Macros.dat"), bytesOf(base + QStringLiteral("macros"), 64));
    put(base + QStringLiteral("Group97/YP2026.dat"), bytesOf(base + QStringLiteral("planner"), 900));
    put(base + QStringLiteral("Group97/YP2027.dat"), bytesOf(base + QStringLiteral("planner2"), 450));
    put(base + QStringLiteral("YearPlan.def"), bytesOf(base + QStringLiteral("yp"), 48));
}

// The conditions short-circuit, so m_reads counts only reads under the source prefix while the
// fault is UnreadableSource; the read at faultAt fails with "Permission denied".
std::unique_ptr<ReadFile> FaultyFileOps::openRead(const QString& path, QString* error)
{
    if (!sourcePrefix.isEmpty() && path.startsWith(sourcePrefix) && fault == Fault::UnreadableSource
        && m_reads++ == faultAt) {
        if (error) {
            *error = QStringLiteral("Permission denied");
        }
        return nullptr;
    }
    return PosixFileOps::openRead(path, error);
}

// Only paths holding ".staging-" count as copies; their counter numbers every copy, and beforeCopy
// runs before the file is created so a disk filled there fails the real write.
std::unique_ptr<WriteFile> FaultyFileOps::createNew(const QString& path, QString* error)
{
    const bool copy = path.contains(QStringLiteral(".staging-"));
    if (!copy) {
        return PosixFileOps::createNew(path, error);
    }
    const int index = m_copies++;
    if (beforeCopy) {
        beforeCopy(index);
    }
    std::unique_ptr<WriteFile> file = PosixFileOps::createNew(path, error);
    // With faultName set, the copy is picked by file name instead of by index.
    const bool strikes = faultName.isEmpty() ? index == faultAt : path.endsWith(QLatin1Char('/') + faultName);
    if (!strikes) {
        return file;
    }
    if (file && fault == Fault::FullTarget) {
        return std::make_unique<FailingWriteFile>(std::move(file));
    }
    if (file && fault == Fault::CorruptCopy) {
        return std::make_unique<CorruptingWriteFile>(std::move(file));
    }
    // Other faults, and a failed creation, give the real result unchanged.
    return file;
}

std::optional<FreeSpace> FaultyFileOps::freeSpace(const QString& path)
{
    // Stands for a system that cannot report free space.
    if (unknownFreeSpace) {
        return std::nullopt;
    }
    return PosixFileOps::freeSpace(path);
}

bool FaultyFileOps::rename(const QString& from, const QString& to, QString* error)
{
    // Every rename is counted; the one at failRenameAt fails with a cross-device error, the rest
    // are real.
    if (m_renames++ == failRenameAt) {
        if (error) {
            *error = QStringLiteral("Invalid cross-device link");
        }
        return false;
    }
    return PosixFileOps::rename(from, to, error);
}

// A size-limited tmpfs with mode 0700, read-only when asked; m_mounted stays false when the mount
// call fails, and no private namespace is entered here.
SmallFileSystem::SmallFileSystem(const QString& folder, qint64 bytes, bool readOnly)
    : m_folder(folder)
{
    QDir().mkpath(folder);
    const QByteArray options = QStringLiteral("size=%1,mode=0700").arg(bytes).toUtf8();
    m_mounted = ::mount("tmpfs",
                        QFile::encodeName(folder).constData(),
                        "tmpfs",
                        readOnly ? MS_RDONLY : 0,
                        options.constData())
        == 0;
}

SmallFileSystem::~SmallFileSystem()
{
    release();
}

void SmallFileSystem::release()
{
    // MNT_DETACH unmounts lazily; resetting m_mounted makes a second release, or the destructor
    // after release, do nothing.
    if (m_mounted) {
        ::umount2(QFile::encodeName(m_folder).constData(), MNT_DETACH);
        m_mounted = false;
    }
}

void SmallFileSystem::fillUp()
{
    // Appending lets repeated calls grow one filler file, which the tests delete by name.
    QFile filler(m_folder + QStringLiteral("/filler"));
    if (!filler.open(QIODevice::Append)) {
        return;
    }
    const QByteArray block(4096, 'f');
    // QFile buffers writes, so each block is flushed to meet the full device at once rather than
    // later.
    while (filler.write(block) == block.size() && filler.flush()) { }
    // Also the last partial block, so that even one more byte does not fit.
    while (filler.write("f", 1) == 1 && filler.flush()) { }
}

QString enterPrivateMountNamespace()
{
    // The static lambda runs once per process; later callers get its cached result without
    // unsharing again.
    static const QString failure = [] {
        const uid_t uid = ::geteuid();
        const gid_t gid = ::getegid();
        // Without the right to mount, a user namespace of our own gives it, where the kernel allows that.
        const int flags = uid == 0 ? CLONE_NEWNS : CLONE_NEWUSER | CLONE_NEWNS;
        if (::unshare(flags) != 0) {
            return QStringLiteral("no mount namespace of its own for this test process: ") + systemError();
        }
        // As a non-root user, setgroups must be denied before gid_map may be written; each map
        // ties the caller's own id to itself, one id wide.
        if (uid != 0
            && (!writeProcFile("/proc/self/setgroups", "deny")
                || !writeProcFile("/proc/self/uid_map", QByteArray::number(uid) + ' ' + QByteArray::number(uid) + " 1")
                || !writeProcFile("/proc/self/gid_map",
                                  QByteArray::number(gid) + ' ' + QByteArray::number(gid) + " 1"))) {
            return QStringLiteral("the user namespace of this test process cannot map its user");
        }
        // Mounts made from here on stay in this namespace.
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
            return QStringLiteral("the mounts cannot be made private to this test process: ") + systemError();
        }
        // An empty text means the namespace is ready.
        return QString();
    }();
    return failure;
}

BindMount::BindMount(const QString& folder, const QString& at)
    : m_at(at)
{
    // The namespace comes first so the bind mount stays private to this process; the mount point
    // folder itself is made on the shared file system.
    m_failure = enterPrivateMountNamespace();
    if (!m_failure.isEmpty()) {
        return;
    }
    QDir().mkpath(at);
    // MS_BIND shows the folder's own contents at the second path; nothing is copied.
    if (::mount(QFile::encodeName(folder).constData(), QFile::encodeName(at).constData(), nullptr, MS_BIND, nullptr)
        != 0) {
        m_failure = QStringLiteral("no right to bind-mount a folder here: ") + systemError();
    }
}

BindMount::~BindMount()
{
    // Only a mount that succeeded is undone.
    if (m_failure.isEmpty()) {
        ::umount2(QFile::encodeName(m_at).constData(), MNT_DETACH);
    }
}

FatStick::FatStick(const QString& image, const QString& at)
    : m_at(at)
{
    // The tools are looked up before the namespace is entered, so a missing tool skips the test
    // without unsharing.
    const QString mkfs = findSystemTool(QStringLiteral("mkfs.vfat"));
    const QString mount = findSystemTool(QStringLiteral("mount"));
    if (mkfs.isEmpty() || mount.isEmpty()) {
        m_failure = QStringLiteral("mkfs.vfat or mount is not installed (Debian package dosfstools)");
        return;
    }
    m_failure = enterPrivateMountNamespace();
    if (!m_failure.isEmpty()) {
        return;
    }
    QFile file(image);
    // resize gives the image its 16 MiB size before mkfs.vfat formats it.
    if (!file.open(QIODevice::WriteOnly) || !file.resize(16 * 1024 * 1024)) {
        m_failure = QStringLiteral("the image file cannot be made");
        return;
    }
    file.close();
    QDir().mkpath(at);
    // -n sets the volume label of the new FAT file system.
    m_failure = runTool(mkfs, {QStringLiteral("-n"), QStringLiteral("STICK"), image});
    if (m_failure.isEmpty()) {
        // The loop option lets mount attach the image to a loop device itself.
        m_failure = runTool(
            mount,
            {QStringLiteral("-t"), QStringLiteral("vfat"), QStringLiteral("-o"), QStringLiteral("loop"), image, at});
    }
    if (!m_failure.isEmpty()) {
        // Any step's failure text is prefixed, so the skip message names the missing capability.
        m_failure = QStringLiteral("no FAT file system on a loop device here: ") + m_failure;
    }
}

FatStick::~FatStick()
{
    if (m_failure.isEmpty()) {
        // A lazy unmount lets the loop device go once the last file on it is closed.
        ::umount2(QFile::encodeName(m_at).constData(), MNT_DETACH);
    }
}

} // namespace corvane::test
