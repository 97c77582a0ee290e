#pragma once

#include <QString>
#include <QStringList>

namespace corvane {

// One help text of an options dialog: a title and its paragraphs, in one column or two.
struct HelpText
{
    QString title;
    QStringList paragraphs;
    QStringList secondColumn;

    bool isEmpty() const { return title.isEmpty(); }
    // The paragraphs as shown: separated by an empty line.
    static QString joined(const QStringList& paragraphs);
};

// The help of the general options dialog for a help key ("startmenu", "frame8", ...); empty when unknown.
HelpText generalOptionsHelp(const QString& key);
// The help of the view options dialog for a help key ("slotnos", "dos", "keyboard0", ...).
HelpText viewOptionsHelp(const QString& key);

} // namespace corvane
