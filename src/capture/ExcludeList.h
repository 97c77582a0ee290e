#pragma once

#include <QString>
#include <QStringList>

namespace corvane {

class DataFiles;

// Programs whose copies are not captured: Exclude.dat holds the text as typed, entries on their own lines.
class ExcludeList
{
public:
    static inline const QString FileName = QStringLiteral("Exclude.dat");

    static ExcludeList load(DataFiles& files, const QString& dataFolder);
    // Replaces the file with the text as typed and reloads the entries from it.
    void save(DataFiles& files, const QString& dataFolder, const QString& text);

    // True when an entry is contained in the upper-cased title of the target window.
    bool excludes(const QString& upperCasedTitle) const;
    bool isEmpty() const { return m_entries.isEmpty(); }
    const QString& text() const { return m_text; }

private:
    void setText(const QString& text);

    QString m_text;
    QStringList m_entries;
};

} // namespace corvane
