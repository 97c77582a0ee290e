#pragma once

#include "foundation/ClipCaption.h"
#include "foundation/ClipMarkers.h"
#include "foundation/ClipPaths.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace corvane {

class ClipStore;
class DataFiles;

// A text clip whose date and time codes are expanded whenever it is pasted. It is stored as a plain-text
// clip whose text begins with the marker.
namespace DateStamp {
inline const QString Marker = ClipMarker::DateStamp;
inline const QString DefaultCaption = QStringLiteral("Date/Time Stamp Clip");
constexpr int ColourButtonCount = 15;
constexpr int CodeCount = 23;

// The colours of the fifteen colour buttons, in button order (three rows of five).
const std::array<ColorRef, ColourButtonCount>& colourButtons();
// The button showing a colour; nothing when it is no palette colour.
std::optional<int> colourButtonOf(ColorRef colour);
// The colour a clip stores for a button (-1 or any other number for none, which is white); white in the
// clipboard area is stored as light yellow.
ColorRef storedColour(int colourButton, bool clipboardArea);

// The code descriptions, in cursor order: day, month and year codes, then hour, minute and second codes. Each
// starts with its four-character code.
const std::array<QString, CodeCount>& codeLabels();

// The twelve examples, shown in turn.
const QStringList& examples();

// The clip text of a stored text when it carries the marker.
std::optional<QString> clipTextOf(const QString& storedText);
} // namespace DateStamp

// A date stamp clip as the editor loads it.
struct DateStampContent
{
    bool exists = false; // false for a new clip
    QString text;
    QString caption = DateStamp::DefaultCaption;
    int colourButton = 0;
};

// Reads one date stamp clip's data and preview files, and writes them through the clip store.
class DateStampClipFiles
{
public:
    DateStampClipFiles(ClipStore& store, DataFiles& files, int place, int cell);

    // A clip whose data cannot be read shows the fallback text, and editing goes on.
    DateStampContent load();

    // Writes the clip. When the text is as loaded and the data file exists, only the caption and colour at the
    // end of the preview file are rewritten. colourButton -1 means none (white).
    void save(const QString& text, const QString& caption, int colourButton, const QString& loadedText);

    static QString storedCaption(const QString& caption);

private:
    ClipStore& m_store;
    DataFiles& m_files;
    int m_place;
    int m_cell;
    ClipFiles m_paths;
};

// "Show me an example": the examples in turn, cycling, with the user's own text kept to go back to.
class DateStampExampleCycle
{
public:
    // The next example; the first call keeps current as the text to go back to.
    QString next(const QString& current);
    // The kept text; the cycle starts again from the first example.
    QString back();
    bool showingExamples() const { return m_index >= 0; }

private:
    int m_index = -1;
    QString m_saved;
};

} // namespace corvane
