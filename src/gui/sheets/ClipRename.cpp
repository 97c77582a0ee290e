/*
 * Works out the caption and colour stored for clips and writes them through ClipStore. start reads
 * what the rename dialog shows from a preview's trailer, rename writes a single clip, and recolor
 * numbers and recolours a set of library cells in ascending order. Captions are trimmed and cut to
 * CaptionLength throughout.
 */
#include "gui/sheets/ClipRename.h"

#include "foundation/ClipStore.h"
#include "foundation/PreviewFile.h"
#include "texttools/DateStampClip.h"

#include <QFileInfo>

#include <algorithm>

namespace corvane {

ClipRename::ClipRename(ClipStore& store)
    : m_store(store)
{ }

ClipRenameStart ClipRename::start(const QByteArray& preview)
{
    ClipRenameStart shown;
    const std::optional<PreviewTrailer> trailer = PreviewFile::readTrailer(preview);
    if (!trailer) {
        return shown;
    }
    shown.caption = trailer->caption.left(CaptionLength);
    // A stored colour that matches no palette button falls back to button 0.
    shown.colourButton = DateStamp::colourButtonOf(trailer->colour).value_or(0);
    return shown;
}

QString ClipRename::storedCaption(const QString& typed)
{
    const QString caption = typed.trimmed().left(CaptionLength);
    // A name of only blanks becomes FixedCaption::Untitled; a 60-character name is cut to its
    // first 46.
    return caption.isEmpty() ? FixedCaption::Untitled : caption;
}

QString ClipRename::numberedCaption(const QString& root, int n)
{
    // The number is padded to three digits: root "Trip" with n 7 gives "Trip 007", while n 1000
    // gives four digits.
    return root + QLatin1Char(' ') + QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0'));
}

void ClipRename::rename(int place, int cell, const QString& typed, std::optional<int> colourButton)
{
    // With no button chosen, -1 is passed to storedColour together with whether the clip is in the
    // clipboard area.
    m_store.setCaption(place,
                       cell,
                       storedCaption(typed),
                       DateStamp::storedColour(colourButton.value_or(-1), place == ClipPlace::ClipboardArea));
}

void ClipRename::recolor(QList<int> cells, const RecolorChoice& choice)
{
    const QString root = choice.nameRoot.trimmed().left(NameRootLength);
    // With neither a colour nor a root there is nothing to change.
    if (!choice.colourButton && root.isEmpty()) {
        return;
    }
    // Sorting fixes the numbering: cells {9, 2, 5} give 001 to 2, 002 to 5 and 003 to 9.
    std::sort(cells.begin(), cells.end());
    const int sheet = m_store.model().sheet;
    int counter = 0;
    for (const int cell : cells) {
        const ClipFiles files = m_store.paths().files(sheet, cell);
        // Cells without a data file are skipped without advancing the counter, so the numbers stay
        // consecutive.
        if (!QFileInfo::exists(files.data)) {
            continue;
        }
        ++counter;
        const CellModel& shown = m_store.model().library[static_cast<std::size_t>(cell)];
        const QString caption
            = root.isEmpty() ? shown.caption.trimmed().left(CaptionLength) : numberedCaption(root, counter);
        // Without a chosen colour the clip keeps the colour it shows: a caption that ran on into the colour
        // field is not left behind the new one.
        const ColorRef colour = choice.colourButton
            ? DateStamp::storedColour(*choice.colourButton, false)
            : CellPalette::fromRgb(shown.shownColour(SheetModel::SheetDefaultColour));
        m_store.setCaption(sheet, cell, caption, colour);
    }
}

} // namespace corvane
