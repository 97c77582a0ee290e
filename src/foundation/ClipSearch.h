#pragma once

#include "foundation/ClipPaths.h"

#include <QString>

#include <optional>

namespace corvane {

class DataFiles;

struct ClipSearchHit
{
    int sheet = 0;
    int cell = 0;

    bool operator==(const ClipSearchHit&) const = default;
};

// Looks for a text in the captions and texts of sheets 0..19, 98 and 99, one match at a time. It goes on
// from the start sheet and cell, wraps after sheet 99 to sheet 0, and ends on coming back to the wrap sheet.
class ClipSearch
{
public:
    static inline const QString CompleteMessage = QStringLiteral("      Search complete !      ");

    // The wrap sheet is where the user first started; a resumed search passes it on.
    ClipSearch(DataFiles& files, ClipPaths paths, const QString& text, int startSheet, int startCell, int wrapSheet);
    ClipSearch(DataFiles& files, ClipPaths paths, const QString& text, int startSheet, int startCell);

    // The next match after the previous one, or nothing when the search is complete.
    std::optional<ClipSearchHit> next();
    bool isComplete() const { return m_complete; }

    static bool isSearchable(int sheet);

private:
    bool matches(int sheet, int cell);
    void advanceSheet();

    DataFiles& m_files;
    ClipPaths m_paths;
    QString m_text;
    int m_sheet = 0;
    int m_cell = 0;
    int m_wrapSheet = 0;
    bool m_complete = false;
};

} // namespace corvane
