#include "BackupFixture.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <sys/mount.h>

namespace corvane::test {

namespace {

class FailingWriteFile : public WriteFile
{
public:
    explicit FailingWriteFile(std::unique_ptr<WriteFile> real)
        : m_real(std::move(real))
    { }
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
    bool finish() override
    {
        m_real->finish();
        return false;
    }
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
    bool write(const char* data, std::int64_t size) override
    {
        QByteArray bytes(data, size);
        if (!bytes.isEmpty()) {
            bytes[bytes.size() / 2] = char(bytes[bytes.size() / 2] ^ 0x20);
        }
        return m_real->write(bytes.constData(), size);
    }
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

void put(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    writeFile(path, bytes);
}

} // namespace

FolderSnapshot snapshot(const QString& folder)
{
    FolderSnapshot entries;
    QDirIterator it(folder,
                    QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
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
    return ::testing::AssertionFailure() << differences.join(QStringLiteral(", ")).toStdString();
}

QStringList namesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
}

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
    return file;
}

std::optional<FreeSpace> FaultyFileOps::freeSpace(const QString& path)
{
    if (unknownFreeSpace) {
        return std::nullopt;
    }
    return PosixFileOps::freeSpace(path);
}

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
    if (m_mounted) {
        ::umount2(QFile::encodeName(m_folder).constData(), MNT_DETACH);
        m_mounted = false;
    }
}

void SmallFileSystem::fillUp()
{
    QFile filler(m_folder + QStringLiteral("/filler"));
    if (!filler.open(QIODevice::Append)) {
        return;
    }
    const QByteArray block(4096, 'f');
    while (filler.write(block) == block.size() && filler.flush()) { }
    // Also the last partial block, so that even one more byte does not fit.
    while (filler.write("f", 1) == 1 && filler.flush()) { }
}

} // namespace corvane::test
