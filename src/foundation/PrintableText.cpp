/*
 * Makes outside text fit to show on one line: each code point in a control, format, surrogate,
 * unassigned, line or paragraph category becomes U+FFFD, and an over-long result keeps its head
 * and tail around one ellipsis. The byte overload decodes UTF-8 first, then hands over to the text
 * overload.
 */
#include "foundation/PrintableText.h"

#include <QList>
#include <QStringDecoder>

#include <string>

namespace corvane {

namespace {

constexpr char32_t Replacement = 0xFFFD;
constexpr char32_t Ellipsis = 0x2026;

bool shownAsItIs(char32_t code)
{
    switch (QChar::category(code)) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_Surrogate:
    case QChar::Other_NotAssigned:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return false;
    default:
        return true;
    }
}

} // namespace

QString printableText(const QString& text, qsizetype maxLength)
{
    // Broken UTF-16 (a lone surrogate) comes out of toUcs4 as U+FFFD already.
    std::u32string codes;
    for (const uint code : text.toUcs4()) {
        codes += shownAsItIs(code) ? static_cast<char32_t>(code) : Replacement;
    }
    const auto length = static_cast<qsizetype>(codes.size());
    // Lengths count code points. With maxLength 10 and 14 code points, head is 4 and tail 5, so 4
    // + ellipsis + 5 makes exactly 10. A maxLength of 1 or less never cuts.
    if (maxLength > 1 && length > maxLength) {
        const qsizetype head = (maxLength - 1) / 2;
        const qsizetype tail = maxLength - 1 - head;
        codes = codes.substr(0, head) + Ellipsis + codes.substr(length - tail);
    }
    return QString::fromStdU32String(codes);
}

QString printableText(const QByteArray& bytes, qsizetype maxLength)
{
    QStringDecoder decoder(QStringDecoder::Utf8);
    return printableText(QString(decoder(bytes)), maxLength);
}

} // namespace corvane
