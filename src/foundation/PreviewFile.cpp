#include "foundation/PreviewFile.h"

#include "foundation/AnsiText.h"
#include "foundation/ByteIO.h"
#include "foundation/ClipDataFile.h"

#include <algorithm>

namespace corvane {

namespace {

constexpr qsizetype ColourWidth = PreviewFile::TrailerSize - PreviewFile::CaptionWidth;

QString withoutTrailingBlanks(QString text)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1) == QLatin1Char(' ')) {
        --end;
    }
    text.truncate(end);
    return text;
}

} // namespace

QString PreviewFile::bodyText(const QString& text)
{
    const QString head = text.left(MaxBodyCharacters);
    QString body;
    body.reserve(head.size());
    for (const QChar c : head) {
        const char16_t code = c.unicode();
        if (code == 0) {
            break;
        }
        if (code == u'\t') {
            body.append(QStringLiteral("      "));
        } else if (code >= 32 || code == u'\r' || code == u'\n') {
            body.append(c);
        }
    }
    return body;
}

QByteArray PreviewFile::encodeNew(const QByteArray& body, const QString& caption)
{
    // The caption runs on into the colour field. Its first 46 bytes end at a character boundary, so that the
    // caption read back from them is never a split character.
    qsizetype fitting = 0;
    qsizetype bytes = 0;
    while (fitting < caption.size()) {
        const qsizetype width = caption.at(fitting).isHighSurrogate() ? 2 : 1;
        const qsizetype size = encodeAnsi(caption.mid(fitting, width)).size();
        if (bytes + size > CaptionWidth) {
            break;
        }
        bytes += size;
        fitting += width;
    }
    const QByteArray captionField = encodeAnsiField(caption.left(fitting), CaptionWidth);
    const QString rest = caption.mid(fitting);
    QByteArray file = body;
    file.append(captionField);
    file.append(encodeAnsiField(rest, ColourWidth));
    return file;
}

QByteArray PreviewFile::encode(const QByteArray& body, const QString& caption, ColorRef colour)
{
    ByteWriter trailer;
    trailer.ansi(caption, CaptionWidth);
    trailer.i32(colour);
    return body + trailer.bytes();
}

QByteArray PreviewFile::withTrailer(const QByteArray& file, const QString& caption, ColorRef colour)
{
    return encode(body(file), caption, colour);
}

std::optional<PreviewTrailer> PreviewFile::readTrailer(const QByteArray& bytes)
{
    if (bytes.size() < TrailerSize) {
        return std::nullopt;
    }
    ByteReader reader(bytes, bytes.size() - TrailerSize);
    PreviewTrailer trailer;
    trailer.caption = withoutTrailingBlanks(reader.ansi(CaptionWidth));
    trailer.colour = reader.i32();
    return trailer;
}

QString PreviewFile::trailerText(const QByteArray& bytes)
{
    if (bytes.size() < TrailerSize) {
        return {};
    }
    // A new clip's caption runs on into the colour field. A colour that has been set is a Long whose high
    // byte is zero, never caption text: it is left out, so that its bytes cannot spoil the caption's UTF-8.
    const QByteArray trailer = bytes.right(TrailerSize);
    const QByteArray colourField = trailer.right(ColourWidth);
    const bool holdsColour = std::any_of(colourField.cbegin(), colourField.cend(), [](char c) {
        return static_cast<unsigned char>(c) < 0x20;
    });
    return withoutTrailingBlanks(decodeAnsi(holdsColour ? trailer.left(CaptionWidth) : trailer));
}

QByteArray PreviewFile::body(const QByteArray& file)
{
    return file.size() < TrailerSize ? QByteArray() : file.left(file.size() - TrailerSize);
}

bool PreviewFile::isPicture(const QByteArray& file)
{
    return isPictureFile(file);
}

} // namespace corvane
