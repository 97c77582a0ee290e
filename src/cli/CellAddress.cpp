/*
 * Parses command-line cell addresses: a number alone names a cell of the clipboard area, and
 * SHEET:N names a cell of a sheet. Each number is range-checked against the cell count of its
 * place. resolveSheet turns a SHEET into ClipPlace::ClipboardArea or a 0-based sheet index.
 */
#include "cli/CellAddress.h"

#include "foundation/ClipPaths.h"
#include "foundation/SheetModel.h"
#include "foundation/SheetNames.h"

namespace corvane {

namespace {

// Accepts only a whole number from 1 to last, after trimming blanks. Anything else, including 0 or
// a negative number, gives nothing.
std::optional<int> numberIn(const QString& text, int last)
{
    bool ok = false;
    const int number = text.trimmed().toInt(&ok);
    if (!ok || number < 1 || number > last) {
        return std::nullopt;
    }
    return number;
}

QString rangeError(const QString& text, const QString& place, int last)
{
    return QStringLiteral("cell '%1' is out of range: %2 has cells 1 to %3").arg(text, place).arg(last);
}

} // namespace

bool namesClipboardArea(const QString& sheet)
{
    return sheet.compare(QLatin1String("clipboard"), Qt::CaseInsensitive) == 0;
}

CellAddressParse parseCellAddress(const QString& text)
{
    CellAddressParse parse;
    // Splitting at the last colon keeps colons inside a sheet name: "a:b:3" is sheet "a:b", cell
    // 3.
    const qsizetype colon = text.lastIndexOf(QLatin1Char(':'));
    const QString sheet = colon < 0 ? QString() : text.left(colon);
    const QString number = text.mid(colon + 1);
    if (colon >= 0 && sheet.trimmed().isEmpty()) {
        parse.error = QStringLiteral("cell '%1' names no sheet before the ':'").arg(text);
        return parse;
    }
    // The form is checked before the range, so a malformed cell and an out-of-range cell each get
    // their own message.
    bool numeric = false;
    number.trimmed().toInt(&numeric);
    if (!numeric) {
        parse.error = QStringLiteral("'%1' is not a cell: write N or SHEET:N").arg(text);
        return parse;
    }
    // No sheet and "clipboard" in any letter case both select the clipboard area; the stored
    // address then has an empty sheet.
    const bool clipboardArea = sheet.isEmpty() || namesClipboardArea(sheet);
    const int last = clipboardArea ? SheetModel::ClipboardCells : SheetModel::LibraryCells;
    const std::optional<int> value = numberIn(number, last);
    if (!value) {
        parse.error
            = rangeError(text, clipboardArea ? QStringLiteral("the clipboard area") : QStringLiteral("a sheet"), last);
        return parse;
    }
    parse.address.sheet = clipboardArea ? QString() : sheet;
    parse.address.number = *value;
    return parse;
}

std::optional<int> parseSheetCellNumber(const QString& text)
{
    return numberIn(text, SheetModel::LibraryCells);
}

std::optional<int> resolveSheet(const QString& sheet, const SheetNames& names)
{
    const QString wanted = sheet.trimmed();
    if (namesClipboardArea(wanted)) {
        return ClipPlace::ClipboardArea;
    }
    // A number from 1 to Count is read as a sheet number before any name is tried, so "3" gives
    // index 2 even when some sheet is named "3".
    if (const std::optional<int> number = numberIn(wanted, SheetNames::Count)) {
        return *number - 1;
    }
    for (int s = 0; s < SheetNames::Count; ++s) {
        // An empty SHEET never matches, not even a sheet whose name is empty.
        if (!wanted.isEmpty() && names.name(s).compare(wanted, Qt::CaseInsensitive) == 0) {
            return s;
        }
    }
    return std::nullopt;
}

} // namespace corvane
