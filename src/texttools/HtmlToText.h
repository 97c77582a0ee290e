#pragma once

#include <QString>

#include <optional>

namespace corvane {

// The replacement of one HTML entity name (the text between "&" and ";"). Nothing when the name is a
// number above 255, which the conversion treats as a failure.
std::optional<QString> decodeHtmlEntity(const QString& name);

// Turns HTML source into plain text with paragraph, list and table breaks. A text without "<" and a text
// the conversion cannot handle come back unchanged.
QString htmlToText(const QString& text);

// The text with every space removed.
QString stripSpaceChars(const QString& text);

} // namespace corvane
