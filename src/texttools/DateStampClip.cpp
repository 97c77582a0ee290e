/*
 * Supports the date stamp clip editor. The DateStamp functions supply the fixed colour buttons,
 * code labels and examples, and strip the marker from stored text. DateStampClipFiles loads a clip
 * from its data and preview files and saves it through ClipStore. It rewrites the whole clip only
 * when the text changed or no data file exists. DateStampExampleCycle steps through the examples
 * and keeps the user's own text to return to.
 */
#include "texttools/DateStampClip.h"

#include "foundation/AnsiText.h"
#include "foundation/ClipDataFile.h"
#include "foundation/ClipStore.h"
#include "foundation/DataFiles.h"
#include "foundation/PreviewFile.h"

#include <QFileInfo>

namespace corvane {

namespace DateStamp {

const std::array<ColorRef, ColourButtonCount>& colourButtons()
{
    static const std::array<ColorRef, ColourButtonCount> colours {
        colorRef(255, 255, 255),
        colorRef(255, 192, 192),
        colorRef(255, 224, 192),
        colorRef(192, 255, 192),
        colorRef(128, 128, 255),
        colorRef(192, 192, 192),
        colorRef(255, 128, 128),
        colorRef(255, 255, 128),
        colorRef(128, 255, 128),
        colorRef(0, 0, 255),
        colorRef(128, 128, 128),
        colorRef(255, 0, 0),
        colorRef(255, 255, 0),
        colorRef(0, 255, 0),
        colorRef(192, 255, 255),
    };
    return colours;
}

std::optional<int> colourButtonOf(ColorRef colour)
{
    const auto& colours = colourButtons();
    // A linear search, so the first button whose colour matches exactly wins.
    for (int n = 0; n < ColourButtonCount; ++n) {
        if (colours[n] == colour) {
            return n;
        }
    }
    return std::nullopt;
}

ColorRef storedColour(int colourButton, bool clipboardArea)
{
    const ColorRef white = CellPalette::SheetDefault;
    // A button outside 0 to 14, -1 included, falls back to the sheet default.
    const ColorRef colour = colourButton >= 0 && colourButton < ColourButtonCount
        ? colourButtons()[static_cast<std::size_t>(colourButton)]
        : white;
    // In the clipboard area, any colour equal to the sheet default, chosen or fallen back to, is
    // stored as the clipboard default; elsewhere it is stored unchanged.
    return colour == white && clipboardArea ? CellPalette::ClipboardDefault : colour;
}

const std::array<QString, CodeCount>& codeLabels()
{
    static const std::array<QString, CodeCount> labels {
        QStringLiteral("[D1] = 1, 2, 3 Etc."),           QStringLiteral("[D2] = 01, 02, 03 Etc."),
        QStringLiteral("[D3] = 1st, 2nd, 3rd Etc."),     QStringLiteral("[D4] = Mon, Tue, Wed Etc."),
        QStringLiteral("[D5] = Monday, Tuesday Etc."),   QStringLiteral("[M1] = 1, 2, 3 Etc."),
        QStringLiteral("[M2] = 01, 02, 03 Etc."),        QStringLiteral("[M3] = Jan, Feb, Mar Etc."),
        QStringLiteral("[M4] = January, February Etc."), QStringLiteral("[Y1] = 08, 09, 10 Etc."),
        QStringLiteral("[Y2] = 2008, 2009 Etc."),        QStringLiteral("[H1] = 0, 1, 2 ... 23"),
        QStringLiteral("[H2] = 00, 01, 02 ... 23"),      QStringLiteral("[H3] = 1, 2, 3 ... 12"),
        QStringLiteral("[H4] = 01, 02, 03 ... 12"),      QStringLiteral("[H5] = AM or PM"),
        QStringLiteral("[H6] = A.M. or P.M."),           QStringLiteral("[H7] = am or pm"),
        QStringLiteral("[H8] = a.m. or p.m."),           QStringLiteral("[m1] = 00, 01, 02 Etc."),
        QStringLiteral("[m2] = 0, 1, 2 Etc."),           QStringLiteral("[S1] = 00, 01, 02 Etc."),
        QStringLiteral("[S2] = 1, 2, 3 Etc."),
    };
    return labels;
}

const QStringList& examples()
{
    static const QStringList list {
        QStringLiteral("Your order was dispatched at [H2]:[m1] GMT on the [D3] of [M4]"),
        QStringLiteral("[D1] [M3] [Y1]"),
        QStringLiteral("Filed at [H2]:[m1] on [D5] [M4] [D3]"),
        QStringLiteral("CapeTown\r\n[M4] [D3]"),
        QStringLiteral("[D3] [M4] [Y2]"),
        QStringLiteral("It's just gone [H3][H5] here!"),
        QStringLiteral("Your email arrived at [H2]:[m1]"),
        QStringLiteral("It is now [m2] minutes and [S2] seconds past [H3][H5]"),
        QStringLiteral("It's exactly [H1]:[m1]:[S1] now"),
        QStringLiteral("[H3][H5]\r\n[M4] [D3]\r\n[Y2] "),
        QStringLiteral("Jane Smith\r\n[D5] [D2] [M4] [Y2]"),
        QStringLiteral("[H2].[m1] Central"),
    };
    return list;
}

std::optional<QString> clipTextOf(const QString& storedText)
{
    if (!storedText.startsWith(Marker)) {
        return std::nullopt;
    }
    // Removes only the marker prefix: a stored text of Marker + "x" gives "x".
    return storedText.mid(Marker.size());
}

} // namespace DateStamp

// The store and files are held by reference and must outlive this object; the paths are looked up
// once for this place and cell.
DateStampClipFiles::DateStampClipFiles(ClipStore& store, DataFiles& files, int place, int cell)
    : m_store(store)
    , m_files(files)
    , m_place(place)
    , m_cell(cell)
    , m_paths(store.paths().files(place, cell))
{ }

DateStampContent DateStampClipFiles::load()
{
    DateStampContent content;
    // A missing data file means a new clip: exists stays false and the defaults stand.
    if (!QFileInfo::exists(m_paths.data)) {
        return content;
    }
    content.exists = true;
    const ClipData data = ClipDataFile::read(m_files.read(m_paths.data));
    // Unreadable data still loads, showing the fallback text, so the editor opens and a save can
    // overwrite it.
    if (!data.ok()) {
        content.text = ClipTextFallback::InsufficientMemory;
    } else if (data.layout == ClipDataLayout::PlainText) {
        const QString stored = decodeAnsi(data.text);
        // Plain-text data is decoded from the narrow encoding and has its marker removed when
        // present; a text without the marker is kept whole.
        content.text = DateStamp::clipTextOf(stored).value_or(stored);
    } else {
        content.text = readClipText(data);
    }
    // Caption and colour come from the preview trailer. Without a trailer the defaults remain, and
    // a colour matching no button selects button 0.
    if (const auto trailer = PreviewFile::readTrailer(m_files.read(m_paths.preview))) {
        content.caption = trailer->caption;
        content.colourButton = DateStamp::colourButtonOf(trailer->colour).value_or(0);
    }
    return content;
}

QString DateStampClipFiles::storedCaption(const QString& caption)
{
    const QString trimmed = caption.trimmed();
    // A blank or whitespace-only caption is stored as the default caption; any other caption is
    // stored trimmed.
    return trimmed.isEmpty() ? DateStamp::DefaultCaption : trimmed;
}

void DateStampClipFiles::save(const QString& text, const QString& caption, int colourButton, const QString& loadedText)
{
    const QString captionText = storedCaption(caption);
    const ColorRef colour = DateStamp::storedColour(colourButton, m_place == ClipPlace::ClipboardArea);
    // Only this branch stores text. An unchanged text with an existing data file updates just the
    // caption and colour.
    if (text != loadedText || !QFileInfo::exists(m_paths.data)) {
        // The preview body is cut to PreviewFile::MaxBodyCharacters, while the data file keeps the
        // full text after the marker.
        const QString body = text.left(PreviewFile::MaxBodyCharacters);
        m_store.writeClip(m_place,
                          m_cell,
                          {ClipDataFile::encodePlainText(DateStamp::Marker + text),
                           PreviewFile::encode(encodeAnsi(body), captionText, colour)},
                          WriteSync::Durable);
        return;
    }
    m_store.setCaption(m_place, m_cell, captionText, colour);
}

QString DateStampExampleCycle::next(const QString& current)
{
    // An m_index of -1 means no example has been shown yet, so current is kept only on the first
    // call of a cycle.
    if (m_index < 0) {
        m_saved = current;
    }
    // Wraps after the last example: with twelve examples, index 11 is followed by 0.
    m_index = (m_index + 1) % static_cast<int>(DateStamp::examples().size());
    return DateStamp::examples()[m_index];
}

QString DateStampExampleCycle::back()
{
    // Resetting the index makes the next call to next keep the text again and start from the first
    // example.
    m_index = -1;
    return m_saved;
}

} // namespace corvane
