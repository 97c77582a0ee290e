/*
 * Keeps the exclude text and its entries together: load and save both end in setText, which splits
 * the text into upper-cased entries, and excludes tests those entries against a title.
 */
#include "capture/ExcludeList.h"

#include "foundation/AnsiText.h"
#include "foundation/DataFiles.h"

#include <QRegularExpression>

namespace corvane {

ExcludeList ExcludeList::load(DataFiles& files, const QString& dataFolder)
{
    ExcludeList list;
    list.setText(decodeAnsi(files.read(dataFolder + FileName)));
    return list;
}

void ExcludeList::save(DataFiles& files, const QString& dataFolder, const QString& text)
{
    QString stored = text;
    // Lines are stored with CR LF whatever the text box used.
    stored.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    files.write(dataFolder + FileName, encodeAnsi(stored));
    // The stored CR LF form is loaded, so text() matches what the file now holds.
    setText(stored);
}

void ExcludeList::setText(const QString& text)
{
    m_text = text;
    m_entries.clear();
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\n"));
    // Both CR LF and bare LF end an entry; empty lines are dropped, and entries are upper-cased to
    // match the upper-cased title: "notepad" excludes "UNTITLED - NOTEPAD".
    for (const QString& entry : text.split(lineBreak)) {
        if (!entry.isEmpty()) {
            m_entries.append(entry.toUpper());
        }
    }
}

bool ExcludeList::excludes(const QString& upperCasedTitle) const
{
    // Any one contained entry excludes; an empty list excludes nothing.
    for (const QString& entry : m_entries) {
        if (upperCasedTitle.contains(entry)) {
            return true;
        }
    }
    return false;
}

} // namespace corvane
