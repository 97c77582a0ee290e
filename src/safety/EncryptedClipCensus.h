#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace corvane {

class DataFiles;

// The library clips that may hold encrypted text: every "Group.*" file of the sheet folders 0 to 21 and
// the group folders 98 to 101. The clipboard area is never encrypted.
class EncryptedClipCensus
{
public:
    // The stored text of a clip file in the plain-text layout; nothing for any other layout.
    using PlainTextReader = std::function<std::optional<QByteArray>(const QString& path)>;

    EncryptedClipCensus(QString dataFolder, PlainTextReader reader);
    // Reads clip files through the data files, as the clip store does.
    static PlainTextReader storedTextReader(DataFiles& files);

    QStringList candidateFiles() const;
    // Counts the encrypted clips among the candidates, calling stepDone after each file.
    int countEncrypted(const QStringList& candidates, const std::function<void()>& stepDone) const;

private:
    QString m_dataFolder;
    PlainTextReader m_reader;
};

} // namespace corvane
