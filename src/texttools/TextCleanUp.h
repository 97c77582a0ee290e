#pragma once

#include "foundation/TxtOptions.h"

#include <QLocale>
#include <QString>

namespace corvane {

// The clean-up steps: each one takes a text and returns a text. A line ends in CR LF, in LF alone (texts
// from Linux programs) or in a lone CR; the steps treat these alike and keep the text's own line ends. The
// rules reason in Windows-1252 codes, which agree with Unicode below 128.

// Removes the ">" and spaces that indent quoted e-mail lines, and the leading spaces of every line.
QString removeEmailChevrons(const QString& text);
// Keeps the characters of code 126 or less.
QString removeHighAscii(const QString& text);
// Gives every CR that is not followed by LF an LF.
QString fixSingleReturns(const QString& text);

enum class WordWrapMode {
    LongLines = 1, // join only lines of 35 characters or more
    AllLines = 2,
};
// Joins lines broken by single hard returns, keeping paragraph breaks.
QString wordWrapText(const QString& text, WordWrapMode mode);

QString removeSurplusSpaces(const QString& text);
// Leaves at most one blank line between paragraphs and trims the text's ends.
QString removeSurplusBlankLines(const QString& text);
// Puts a blank line after every line.
QString addParagraphBlankLines(const QString& text);
// Removes one line break from every run of several.
QString removeExtraLineFeeds(const QString& text);

QString upperCaseText(const QString& text, const QLocale& locale = QLocale());
QString lowerCaseText(const QString& text, const QLocale& locale = QLocale());
// The first letter of every word a capital, the other letters A-Z small.
QString properCaseText(const QString& text);
// The first letter of every sentence a capital, the other letters A-Z small.
QString sentenceCaseText(const QString& text);

// Runs the steps the record chooses, in their fixed order.
QString applyTxtOptions(const QString& text, const TxtOptions& options, const QLocale& locale = QLocale());

} // namespace corvane
