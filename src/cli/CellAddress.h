#pragma once

#include <QString>

#include <optional>

namespace corvane {

class SheetNames;

// A cell as the command line names it: "N" for cell N of the clipboard area (1..25), "SHEET:N" for cell N
// of a sheet (1..533). SHEET is "clipboard", a sheet's number (1..20) or its name.
struct CellAddress
{
    QString sheet; // empty for the clipboard area
    int number = 0; // 1-based

    // The clip's number in its place (0-based).
    int index() const { return number - 1; }
};

struct CellAddressParse
{
    CellAddress address;
    QString error;

    bool ok() const { return error.isEmpty(); }
};

// Reads "N" or "SHEET:N" (split at the last ":"); the number must lie in the range of its place.
CellAddressParse parseCellAddress(const QString& text);
// Reads a cell number for a sheet (add --cell).
std::optional<int> parseSheetCellNumber(const QString& text);

// The place a SHEET names: ClipPlace::ClipboardArea for "clipboard", else a named sheet (0..19) by its
// number or, case-insensitively, its name; nothing when no sheet has that name.
std::optional<int> resolveSheet(const QString& sheet, const SheetNames& names);
bool namesClipboardArea(const QString& sheet);

} // namespace corvane
