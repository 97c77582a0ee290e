#pragma once

#include "foundation/ClipCaption.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace corvane {

// The caption and colour at the end of a preview file.
struct PreviewTrailer
{
    QString caption; // trailing blanks removed
    ColorRef colour = 0; // the stored Long; four blanks when no colour was ever set

    // The colour the cell shows: the stored one when it is a palette colour, else the place's default.
    std::optional<ColorRef> cellColour() const { return CellPalette::cellColour(colour); }
};

// A clip's preview: a body (text, or a JPEG picture) followed by a 50-byte trailer, 46 bytes of caption and
// a Long colour.
class PreviewFile
{
public:
    static constexpr qsizetype TrailerSize = 50;
    static constexpr qsizetype CaptionWidth = 46;
    static constexpr qsizetype MaxBodyCharacters = 1000;
    static inline const QString NoDisplay = QStringLiteral("Unable to display this format.");
    static inline const QString NoClip = QStringLiteral("No Clip");

    // The body of a text clip: at most 1000 characters, cut at the first NUL, each TAB made six blanks,
    // every other control character but CR and LF removed.
    static QString bodyText(const QString& text);

    // A new clip's preview: the 50-character caption fills the trailer, colour field included.
    static QByteArray encodeNew(const QByteArray& body, const QString& caption);
    // A preview with the caption cut or padded to 46 characters and the colour.
    static QByteArray encode(const QByteArray& body, const QString& caption, ColorRef colour);
    // The same body with another caption and colour.
    static QByteArray withTrailer(const QByteArray& file, const QString& caption, ColorRef colour);

    // The trailer of a whole file or of its last 50 bytes; nothing when fewer than 50 bytes (an empty cell).
    static std::optional<PreviewTrailer> readTrailer(const QByteArray& bytes);
    // The caption as the search compares it: the last 50 bytes as one text, or the 46 of the caption when the
    // colour field holds a colour; trailing blanks removed.
    static QString trailerText(const QByteArray& bytes);
    static QByteArray body(const QByteArray& file);
    static bool isPicture(const QByteArray& file);
};

} // namespace corvane
