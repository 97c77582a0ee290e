#pragma once

#include <QByteArray>
#include <QString>

namespace corvane {

// "ANSI" text of the data folder: written as UTF-8; read as UTF-8 when the bytes are valid UTF-8, else as
// Windows-1252, so that files written on Windows read correctly.
QString decodeAnsi(const QByteArray& bytes);
QByteArray encodeAnsi(const QString& text);

// A fixed-width field: the UTF-8 text cut at a character boundary to at most width bytes, padded with
// blanks to exactly width bytes.
QByteArray encodeAnsiField(const QString& text, qsizetype width);

// Windows-1252 mapping of one byte, for code that reasons in that code page.
char16_t windows1252ToUnicode(unsigned char byte);

} // namespace corvane
