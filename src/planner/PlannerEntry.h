#pragma once

#include "foundation/ClipCaption.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace corvane {

// One planner entry file: the entry's text (any length, no terminator), then 46 bytes of caption padded
// with blanks, then the colour as a Long. A file shorter than 50 bytes has no text, caption or colour.
struct PlannerEntry
{
    static constexpr qsizetype TrailerSize = 50;
    static constexpr qsizetype CaptionWidth = 46;

    QString text;
    QString caption; // trailing blanks removed
    ColorRef colour = 0;

    bool operator==(const PlannerEntry&) const = default;

    static PlannerEntry decode(const QByteArray& file);
    QByteArray encode() const;

    // The colour a day cell shows: the entry's when it is a palette colour, else white.
    ColorRef cellColour() const;

    // The file with its colour, and the caption when one is given, put in its trailer. A file too short
    // to have a trailer keeps its bytes and gets one of 50 blanks first.
    static QByteArray recoloured(QByteArray file, const std::optional<QString>& caption, ColorRef colour);
    // The caption a text gives when the user typed none: its first line, cut to 46 characters.
    static QString captionFromText(const QString& text);
};

} // namespace corvane
