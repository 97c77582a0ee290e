#pragma once

#include <QRgb>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>

namespace corvane {

// Captions the program gives instead of a text's own.
namespace FixedCaption {
inline const QString Undisplayable = QStringLiteral("Undisplayable Clip");
inline const QString Graphic = QStringLiteral("Graphic Clip");
inline const QString FileOrFolder = QStringLiteral("File or Folder Clip");
inline const QString Untitled = QStringLiteral("Untitled Clip");
// Tags the Word attachment section of a data file; never shown.
inline const QString WordFormat = QStringLiteral("Word Format Clip");
} // namespace FixedCaption

constexpr int CaptionLength = 50;

// The caption of a text: leading blanks and control codes skipped, cut at the next control code, cut or
// padded with blanks to 50 characters. Nothing left gives "Undisplayable Clip".
QString makeCaption(const QString& text);

// A stored colour: a 32-bit value with red in the lowest byte.
using ColorRef = std::int32_t;

constexpr ColorRef colorRef(int red, int green, int blue)
{
    return red | (green << 8) | (blue << 16);
}

// The 15 colours a cell may take. Any other stored value shows the place's default colour.
class CellPalette
{
public:
    static constexpr int Size = 15;
    static constexpr ColorRef ClipboardDefault = colorRef(255, 255, 192);
    static constexpr ColorRef SheetDefault = colorRef(255, 255, 255);

    static const std::array<ColorRef, Size>& colours();
    static bool contains(ColorRef value);
    // The value when it is a palette colour, else nothing (the place's default shows).
    static std::optional<ColorRef> cellColour(ColorRef stored);

    static QRgb toRgb(ColorRef value);
    static ColorRef fromRgb(QRgb rgb);
};

} // namespace corvane
