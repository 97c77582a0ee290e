/*
 * Counts the library clip files whose stored text carries the encrypted marker. The caller gets
 * the list from candidateFiles() first, so it can size its progress. Then countEncrypted() reads
 * each file through the injected reader.
 */
#include "safety/EncryptedClipCensus.h"

#include "foundation/ClipDataFile.h"
#include "foundation/DataFiles.h"
#include "safety/EncryptedClip.h"

#include <QDir>

namespace corvane {

namespace {

QList<int> sheetFolders()
{
    QList<int> folders;
    // The 22 sheet folders plus 4 group folders give 26 folder numbers in all.
    for (int sheet = 0; sheet <= 21; ++sheet) {
        folders.append(sheet);
    }
    for (int group = 98; group <= 101; ++group) {
        folders.append(group);
    }
    return folders;
}

} // namespace

EncryptedClipCensus::EncryptedClipCensus(QString dataFolder, PlainTextReader reader)
    : m_dataFolder(std::move(dataFolder))
    , m_reader(std::move(reader))
{ }

EncryptedClipCensus::PlainTextReader EncryptedClipCensus::storedTextReader(DataFiles& files)
{
    // Captures files by reference, so the DataFiles must outlive the reader. Damaged files and
    // other layouts give nothing and are not counted.
    return [&files](const QString& path) -> std::optional<QByteArray> {
        const ClipData data = ClipDataFile::read(files.read(path));
        if (!data.ok() || data.layout != ClipDataLayout::PlainText) {
            return std::nullopt;
        }
        return data.text;
    };
}

QStringList EncryptedClipCensus::candidateFiles() const
{
    QStringList files;
    for (int folder : sheetFolders()) {
        // The folder number is appended straight to the data folder, so that path is expected to
        // end with a separator. A missing folder lists no files.
        const QDir dir(m_dataFolder + QStringLiteral("Group%1").arg(folder));
        const QStringList names = dir.entryList({QStringLiteral("Group.*")}, QDir::Files, QDir::Name);
        for (const QString& name : names) {
            files.append(dir.filePath(name));
        }
    }
    return files;
}

int EncryptedClipCensus::countEncrypted(const QStringList& candidates, const std::function<void()>& stepDone) const
{
    int count = 0;
    for (const QString& path : candidates) {
        const std::optional<QByteArray> text = m_reader(path);
        if (text && EncryptedClip::hasMarker(*text)) {
            ++count;
        }
        // Called for unreadable files too, so the number of steps always equals the number of
        // candidates.
        stepDone();
    }
    return count;
}

} // namespace corvane
