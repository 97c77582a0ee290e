/*
 * Makes the fixed-width caption shown for a text clip and holds the 15 colours a cell may take.
 * makeCaption trims a text down to its first run of displayable characters and pads that run to
 * 50. CellPalette keeps colours as 32-bit values with red in the lowest byte. It tests stored
 * values against the palette and converts them to and from Qt's QRgb.
 */
#include "foundation/ClipCaption.h"

#include <algorithm>

namespace corvane {

QString makeCaption(const QString& text)
{
    qsizetype start = 0;
    // Blanks and every code up to 32 are skipped, so leading spaces, tabs and line breaks never
    // start a caption.
    while (start < text.size() && text.at(start).unicode() <= 32) {
        ++start;
    }
    qsizetype end = start;
    // Blanks are allowed from here on, and the run stops at the first code below 32. Example: a
    // tab, two blanks, "Hello world", a line break, then "more" gives "Hello world".
    while (end < text.size() && text.at(end).unicode() > 31) {
        ++end;
    }
    // Reached only when the text is empty or holds nothing but blanks and control codes, since the
    // first loop stops on a code above 32.
    if (end == start) {
        return FixedCaption::Undisplayable;
    }
    QString caption = text.mid(start, std::min<qsizetype>(end - start, CaptionLength));
    // Cutting at 50 can leave the first half of a surrogate pair at the end. That half is dropped
    // so no broken character shows, and the padding restores the width to 50.
    if (caption.size() > 0 && caption.back().isHighSurrogate()) {
        caption.chop(1);
    }
    return caption.leftJustified(CaptionLength, QLatin1Char(' '));
}

const std::array<ColorRef, CellPalette::Size>& CellPalette::colours()
{
    static constexpr std::array<ColorRef, Size> palette {
        colorRef(255, 255, 255),
        colorRef(255, 192, 192),
        colorRef(255, 224, 192),
        colorRef(192, 255, 192),
        colorRef(192, 192, 192),
        colorRef(255, 128, 128),
        colorRef(255, 255, 128),
        colorRef(128, 255, 128),
        colorRef(128, 128, 128),
        colorRef(255, 0, 0),
        colorRef(255, 255, 0),
        colorRef(0, 255, 0),
        colorRef(192, 255, 255),
        colorRef(128, 128, 255),
        colorRef(0, 0, 255),
    };
    return palette;
}

bool CellPalette::contains(ColorRef value)
{
    const auto& palette = colours();
    // This is a linear search of 15 entries, and only exact values match.
    return std::find(palette.begin(), palette.end(), value) != palette.end();
}

std::optional<ColorRef> CellPalette::cellColour(ColorRef stored)
{
    // A value outside the palette gives nothing, so the caller shows the place's default instead
    // of an arbitrary stored value.
    if (contains(stored)) {
        return stored;
    }
    return std::nullopt;
}

QRgb CellPalette::toRgb(ColorRef value)
{
    // Red sits in the lowest byte: colorRef(255, 128, 0) gives qRgb(255, 128, 0).
    return qRgb(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

ColorRef CellPalette::fromRgb(QRgb rgb)
{
    // Alpha is dropped.
    return colorRef(qRed(rgb), qGreen(rgb), qBlue(rgb));
}

} // namespace corvane
