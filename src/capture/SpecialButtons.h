#pragma once

#include "foundation/ViewRecord.h"

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <optional>

namespace corvane {

// What a clip's text offers to the special function buttons. Empty when nothing was found.
struct SpecialFinds
{
    // Ends url when the clip's text is that single line.
    static constexpr QChar SingleLineMark = QChar(0xFF);

    QString phone;
    QString email;
    QString url;
};

// Looks at the first eleven lines of a clip (the eleventh holding the rest); a later line's match replaces
// an earlier one's.
SpecialFinds detectSpecials(const QString& text);

// A drive path ("C:\"), a network path ("\\"), a path that starts with an environment name in percent signs,
// an absolute path ("/") or a path in the home folder ("~/").
bool isFileLocation(const QString& text);

// A program with its arguments, as it is started: never through a shell.
struct ProgramCommand
{
    QString program;
    QStringList arguments;
    QString workingFolder; // the program's folder
};

// The first line of a file-location clip with its environment names expanded. It names a program when:
// - in the Windows forms, it holds ".exe ", ".com " or ".bat " (the program followed by its arguments) or ends
//   in "exe", "com" or "bat";
// - in the forms of this platform, its first word names an executable file.
// The rest of the line is the argument list, split at blanks, double quotes grouping. Letter case is kept.
// The one decision behind the Run button, the Open button and the cell hover.
std::optional<ProgramCommand> programCommand(const QString& clipText,
                                             const QProcessEnvironment& environment
                                             = QProcessEnvironment::systemEnvironment());

// The path the Open button opens: the first line without double quotes, its names expanded, without a trailing
// separator.
QString locationPath(const QString& clipText,
                     const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment());

// The buttons a cell shows for its clip, with what they act on.
struct SpecialButtonChoice
{
    bool run = false;
    bool open = false;
    bool dial = false;
    bool net = false;
    bool email = false;
    QString phone;
    QString url; // without the single-line mark
    QString emailAddress;
};

SpecialButtonChoice chooseSpecialButtons(const QString& text,
                                         const ViewRecord& view,
                                         const QProcessEnvironment& environment
                                         = QProcessEnvironment::systemEnvironment());

// The clip's lines (twenty split off, the rest in the twenty-first), trimmed, that start with an apostrophe,
// without it: the items of the logon pad.
QStringList logonItems(const QString& text);

// Splits at CR LF, CR or LF; at most maxSplits lines are split off, the next holds the rest.
QStringList splitClipLines(const QString& text, int maxSplits);

// Replaces each name in percent signs by its value, stopping at the first name without a value.
QString expandPercentNames(const QString& text, const QProcessEnvironment& environment);

// A command line's words: split at blanks, double quotes grouping (the quotes themselves are dropped).
QStringList splitArguments(const QString& line);

} // namespace corvane
