/*
 * Runs a case-insensitive text search over the clips of the searchable sheets, giving one hit per
 * call to next(). The search keeps its position as a sheet and a cell, and scans the cells of a
 * sheet only when its folder exists. It then moves to the next searchable sheet in the order
 * 0..19, 98, 99, then 0 again, and stops when that move reaches the wrap sheet. matches() tests
 * each cell against the preview's trailer caption, then against the data file's text for a
 * non-picture clip. Both are lowered the same way as the search text.
 */
#include "foundation/ClipSearch.h"

#include "foundation/ClipKind.h"
#include "foundation/DataFiles.h"
#include "foundation/PreviewFile.h"
#include "foundation/SheetModel.h"

#include <QFileInfo>

namespace corvane {

namespace {

int nextSearchableSheet(int sheet)
{
    // Sheets 0 to 18 step by one. Sheet 19 and anything up to 97 jump to the trash sheet 98, 98
    // goes to 99, and 99 or higher wraps to 0.
    if (sheet < ClipPlace::LastNamedSheet) {
        return sheet + 1;
    }
    if (sheet < ClipPlace::TrashSheet) {
        return ClipPlace::TrashSheet;
    }
    if (sheet == ClipPlace::TrashSheet) {
        return ClipPlace::HistorySheet;
    }
    return ClipPlace::FirstSheet;
}

// The sheet itself when it is searched, else the next one that is.
int searchableFrom(int sheet)
{
    // A place outside 0..99, such as the clipboard area or a buffer, starts at sheet 0. An
    // unsearchable sheet such as 20 becomes 98.
    if (sheet < ClipPlace::FirstSheet || sheet > ClipPlace::HistorySheet) {
        return ClipPlace::FirstSheet;
    }
    return ClipSearch::isSearchable(sheet) ? sheet : nextSearchableSheet(sheet);
}

// Lower case character by character, with a quick path for ASCII: the search lowers every clip's text.
QString lowered(QString text)
{
    for (QChar& c : text) {
        const char16_t code = c.unicode();
        // ASCII is lowered by arithmetic. Surrogate halves are left as they are, so characters
        // beyond the Basic Multilingual Plane keep their case on both sides of the comparison.
        if (code < 0x80) {
            if (code >= u'A' && code <= u'Z') {
                c = QChar(static_cast<char16_t>(code + (u'a' - u'A')));
            }
        } else if (!c.isSurrogate()) {
            c = c.toLower();
        }
    }
    return text;
}

} // namespace

// m_sheet is set before m_cell, which depends on it. The start cell is kept only when the start
// sheet was itself searchable, and a negative cell becomes 0. An empty search text makes the
// search complete from the start.
ClipSearch::ClipSearch(DataFiles& files,
                       ClipPaths paths,
                       const QString& text,
                       int startSheet,
                       int startCell,
                       int wrapSheet)
    : m_files(files)
    , m_paths(std::move(paths))
    , m_text(lowered(text))
    , m_sheet(searchableFrom(startSheet))
    , m_cell(m_sheet == startSheet ? std::max(startCell, 0) : 0)
    , m_wrapSheet(searchableFrom(wrapSheet))
    , m_complete(text.isEmpty())
{ }

// A fresh search wraps at its own start sheet.
ClipSearch::ClipSearch(DataFiles& files, ClipPaths paths, const QString& text, int startSheet, int startCell)
    : ClipSearch(files, std::move(paths), text, startSheet, startCell, startSheet)
{ }

bool ClipSearch::isSearchable(int sheet)
{
    return (sheet >= ClipPlace::FirstSheet && sheet <= ClipPlace::LastNamedSheet) || ClipPlace::isRing(sheet);
}

std::optional<ClipSearchHit> ClipSearch::next()
{
    while (!m_complete) {
        // A sheet without its folder holds no clips and is skipped whole.
        if (m_cell < SheetModel::LibraryCells && QFileInfo(m_paths.folder(m_sheet)).isDir()) {
            for (; m_cell < SheetModel::LibraryCells; ++m_cell) {
                if (matches(m_sheet, m_cell)) {
                    const ClipSearchHit hit {m_sheet, m_cell};
                    // The cell moves past the hit before returning, so the next call resumes after
                    // it instead of finding it again.
                    ++m_cell;
                    return hit;
                }
            }
        }
        advanceSheet();
    }
    return std::nullopt;
}

void ClipSearch::advanceSheet()
{
    m_sheet = nextSearchableSheet(m_sheet);
    m_cell = 0;
    // Completion is decided on arrival, so the wrap sheet is not scanned a second time.
    m_complete = m_sheet == m_wrapSheet;
}

bool ClipSearch::matches(int sheet, int cell)
{
    StoredClip clip(m_files, m_paths.files(sheet, cell));
    const QByteArray& preview = clip.preview();
    // A preview too short to hold a trailer counts as no clip.
    if (preview.size() < PreviewFile::TrailerSize) {
        return false;
    }
    // The trailer caption is tried first because it needs no further file read.
    if (lowered(PreviewFile::trailerText(preview)).contains(m_text)) {
        return true;
    }
    // A picture's data is no text to search.
    return !clip.isPicture() && lowered(clip.text()).contains(m_text);
}

} // namespace corvane
