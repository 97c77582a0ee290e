#pragma once

#include <QString>
#include <QStringList>

namespace corvane {

// One text of a quick-help panel: a title (shown bold; may be empty) and its paragraphs, in one column or two.
struct HelpText
{
    QString title;
    QStringList paragraphs;
    QStringList secondColumn;

    bool isEmpty() const { return title.isEmpty() && paragraphs.isEmpty(); }
    // The paragraphs as shown: separated by an empty line.
    static QString joined(const QStringList& paragraphs) { return paragraphs.join(QStringLiteral("\n\n")); }
    // A text shown as it is, without a title; an empty one clears the panel.
    static HelpText plain(const QString& text) { return {{}, {text}, {}}; }
};

} // namespace corvane
