/*
 * Maps the hot-key sheet's cells and labels to key combinations through one list of cell runs, and
 * turns stored key codes into virtual keys and key sequences. Cells and labels walk the same runs:
 * cells by their sheet numbers, labels counted from 0 in run order.
 */
#include "capture/HotKeyClipTable.h"

#include "foundation/ViewRecord.h"

#include <array>

namespace corvane {

namespace {

// Cells 0..532 are scanned; cells outside every run still get a table entry, with key code 0.
constexpr int SheetCells = 533;

// A run of cells of the hot-key sheet: cells first..first+count-1 stand for key codes firstCode...
struct CellRun
{
    int firstCell;
    int count;
    int firstCode;
    int modifier;
};

constexpr int LetterA = 65;
constexpr int Digit0 = 48;

// The nine runs hold 144 cells, one per label; the function-key runs exist only without a
// modifier, with Ctrl and with Alt.
constexpr std::array<CellRun, 9> cellRuns {{
    {99, 26, LetterA, HotKeyModifier::Control},
    {125, 10, Digit0, HotKeyModifier::Control},
    {223, 26, LetterA, HotKeyModifier::Alt},
    {249, 10, Digit0, HotKeyModifier::Alt},
    {347, 26, LetterA, HotKeyModifier::ControlAlt},
    {373, 10, Digit0, HotKeyModifier::ControlAlt},
    {471, 12, 1, HotKeyModifier::None},
    {483, 12, 1, HotKeyModifier::Control},
    {495, 12, 1, HotKeyModifier::Alt},
}};

} // namespace

int hotKeyVirtualKey(int keyCode)
{
    if (keyCode >= 1 && keyCode <= 12) {
        // 1..12 map to 112..123, so key code 3 gives 114.
        return 111 + keyCode;
    }
    if ((keyCode >= 48 && keyCode <= 57) || (keyCode >= 65 && keyCode <= 90) || keyCode == 191 || keyCode == 220) {
        return keyCode;
    }
    // Any code outside these ranges, 0 included, yields no key, so it is never grabbed.
    return 0;
}

bool hotKeyModifierMatches(int modifier, bool controlDown, bool altDown)
{
    switch (modifier) {
    case HotKeyModifier::None:
        return !controlDown && !altDown;
    case HotKeyModifier::Control:
        return controlDown && !altDown;
    case HotKeyModifier::Alt:
        return altDown && !controlDown;
    case HotKeyModifier::ControlAlt:
        return controlDown && altDown;
    default:
        return false;
    }
}

HotKeyClip hotKeyClipOfCell(int cell)
{
    for (const CellRun& run : cellRuns) {
        if (cell >= run.firstCell && cell < run.firstCell + run.count) {
            // Cell 101 lies in the run starting at 99: key code 65 + 2 = 67, with Control.
            return {cell, run.firstCode + cell - run.firstCell, run.modifier};
        }
    }
    return {cell, 0, HotKeyModifier::None};
}

QList<HotKeyClip> buildHotKeyClipTable(const std::function<bool(int)>& cellHoldsClip, int currentView)
{
    QList<HotKeyClip> table;
    // While the hot-key view is current the table stays empty, whatever the cells hold.
    if (currentView == ViewRecord::HotKeyView) {
        return table;
    }
    for (int cell = 0; cell < SheetCells; ++cell) {
        // Only cells that hold a clip get an entry, in cell order.
        if (cellHoldsClip(cell)) {
            table.append(hotKeyClipOfCell(cell));
        }
    }
    return table;
}

QString hotKeyLabelText(int label)
{
    static const std::array<QString, 4> prefixes {QString(),
                                                  QStringLiteral("Ctrl + "),
                                                  QStringLiteral("Alt + "),
                                                  QStringLiteral("Ctrl + Alt + ")};
    // The labels follow the cell runs in order, one label per cell.
    int first = 0;
    for (const CellRun& run : cellRuns) {
        // Label 36 skips the first two runs (26 + 10 labels) and lands on the first Alt run, code
        // 65: "Alt + A". Label 108 is the first F1 label.
        if (label >= first && label < first + run.count) {
            const int code = run.firstCode + label - first;
            // Codes up to 12 are function keys; any other code is written as its own character.
            const QString key = code <= 12 ? QStringLiteral("F") + QString::number(code) : QString(QChar(code));
            return prefixes[static_cast<std::size_t>(run.modifier)] + key;
        }
        first += run.count;
    }
    // Labels at 144 and above, and negative labels, get an empty caption.
    return {};
}

QString hotKeySequence(int keyCode, int modifier)
{
    static const std::array<QString, 4> prefixes {QString(),
                                                  QStringLiteral("^"),
                                                  QStringLiteral("%"),
                                                  QStringLiteral("^%")};
    // The range check comes before the prefix table is indexed, and a code with no virtual key
    // gives no sequence.
    if (modifier < HotKeyModifier::None || modifier > HotKeyModifier::ControlAlt || hotKeyVirtualKey(keyCode) == 0) {
        return {};
    }
    QString key;
    if (keyCode <= 12) {
        key = QStringLiteral("{F") + QString::number(keyCode) + QLatin1Char('}');
    } else if (keyCode == 191) {
        key = QStringLiteral("/");
    } else if (keyCode == 220) {
        key = QStringLiteral("\\");
    } else {
        // The small letter: a capital would add Shift, and a hot key with Shift never fires.
        key = QChar(keyCode).toLower();
    }
    // Key code 65 with ControlAlt gives "^%a"; key code 5 with no modifier gives "{F5}".
    return prefixes[static_cast<std::size_t>(modifier)] + key;
}

} // namespace corvane
