#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace corvane {

// One file of the folder a word processor's HTML referred to, kept with the clip.
struct WordAttachment
{
    QString storedPath; // the profile folder written as "%ROOTDIR%"
    QByteArray content;

    bool operator==(const WordAttachment&) const = default;
};

// The section appended to a format-list data file: entries (Long P, path, Long F, content), Long 0, the
// 1-based position of the first entry, and the tag "Word Format Clip".
class WordAttachments
{
public:
    static inline const QString RootDirToken = QStringLiteral("%ROOTDIR%");
    static constexpr qsizetype TagSize = 16;

    // The entries, found from the tag at the end of the data file. Nothing when the file has no section or
    // the section is damaged.
    static std::optional<QList<WordAttachment>> read(const QByteArray& dataFile);
    // The section for a data file that holds sectionOffset bytes before it.
    static QByteArray encode(const QList<WordAttachment>& entries, qsizetype sectionOffset);
    // The trailer of an HTML clip that refers to no local files: Long 0 alone.
    static QByteArray noAttachments();

    // The path as stored: a leading profile folder becomes "%ROOTDIR%".
    static QString toStoredPath(const QString& path, const QString& profileFolder);
    // Where a stored path may be written back: below the profile folder only, never through "..", an
    // absolute path or a symbolic link that leads out of it.
    static std::optional<QString> restorePath(const QString& storedPath, const QString& profileFolder);
};

} // namespace corvane
