/*
 * Converts between a planner entry and its file bytes, leaving the split into body and trailer to
 * PreviewFile and the text conversion to the Ansi helpers. recoloured edits only the trailer, so
 * the body bytes stay as they were.
 */
#include "planner/PlannerEntry.h"

#include "foundation/AnsiText.h"
#include "foundation/ByteIO.h"
#include "foundation/PreviewFile.h"

namespace corvane {

PlannerEntry PlannerEntry::decode(const QByteArray& file)
{
    const std::optional<PreviewTrailer> trailer = PreviewFile::readTrailer(file);
    if (!trailer) {
        // No trailer: an empty entry with colour 0.
        return {};
    }
    return {decodeAnsi(PreviewFile::body(file)), trailer->caption, trailer->colour};
}

QByteArray PlannerEntry::encode() const
{
    return PreviewFile::encode(encodeAnsi(text), caption, colour);
}

ColorRef PlannerEntry::cellColour() const
{
    return CellPalette::cellColour(colour).value_or(CellPalette::SheetDefault);
}

QByteArray PlannerEntry::recoloured(QByteArray file, const std::optional<QString>& caption, ColorRef colour)
{
    if (file.size() < TrailerSize) {
        // Example: a 10-byte file becomes 60 bytes; its 10 bytes become the body and the trailer
        // starts at offset 10.
        file.append(QByteArray(TrailerSize, ' '));
    }
    const qsizetype trailer = file.size() - TrailerSize;
    if (caption) {
        file.replace(trailer, CaptionWidth, encodeAnsiField(*caption, CaptionWidth));
    }
    ByteWriter colourField;
    colourField.i32(colour);
    // The colour fills the last 4 bytes after the 46-byte caption; with no caption given, the old
    // caption bytes stay.
    file.replace(trailer + CaptionWidth, TrailerSize - CaptionWidth, colourField.bytes());
    return file;
}

QString PlannerEntry::captionFromText(const QString& text)
{
    QString caption = makeCaption(text).left(CaptionWidth);
    // Cutting at 46 UTF-16 units can split a surrogate pair, so a lone high half is dropped.
    if (!caption.isEmpty() && caption.back().isHighSurrogate()) {
        caption.chop(1);
    }
    while (caption.endsWith(QLatin1Char(' '))) {
        caption.chop(1);
    }
    return caption;
}

} // namespace corvane
