/*
 * Turns a key name into a key code, ignoring case: the named table is tried first, then
 * "F1".."F16", then "NUMPAD0".."NUMPAD9"; any other name gives 0.
 */
#include "capture/KeyNameTable.h"

#include <QString>

#include <array>
#include <utility>

namespace corvane {

namespace {

// Several spellings share one code, as BACKSPACE, BS and BKSP do.
constexpr std::array<std::pair<const char*, int>, 25> namedKeys {{
    {"BACKSPACE", 8}, {"BS", 8},        {"BKSP", 8},         {"BREAK", 19}, {"CAPSLOCK", 20},
    {"DELETE", 46},   {"DEL", 46},      {"DOWN", 40},        {"END", 35},   {"ENTER", 13},
    {"ESC", 27},      {"HELP", 47},     {"HOME", 36},        {"INS", 45},   {"INSERT", 45},
    {"LEFT", 37},     {"NUMLOCK", 144}, {"PGDN", 34},        {"PGUP", 33},  {"PRTSC", 42},
    {"PRTSCR", 44},   {"RIGHT", 39},    {"SCROLLLOCK", 145}, {"TAB", 9},    {"UP", 38},
}};

// "F1".."F16" and "NUMPAD0".."NUMPAD9": a prefix and a number, written without leading zeros, in a range.
int numberedKey(QStringView name, QLatin1StringView prefix, int first, int last, int firstCode)
{
    if (!name.startsWith(prefix, Qt::CaseInsensitive)) {
        return 0;
    }
    const QStringView digits = name.mid(prefix.size());
    bool ok = false;
    const int number = digits.toInt(&ok);
    // Comparing with the number written back rejects forms such as "F01", so each key has one
    // spelling.
    if (!ok || number < first || number > last || digits != QString::number(number)) {
        return 0;
    }
    // "F3" gives 112 + 3 - 1 = 114; "NUMPAD7" gives 96 + 7 - 0 = 103.
    return firstCode + number - first;
}

} // namespace

int keyNameCode(QStringView name)
{
    for (const auto& [keyName, code] : namedKeys) {
        if (name.compare(QLatin1StringView(keyName), Qt::CaseInsensitive) == 0) {
            return code;
        }
    }
    // A name that begins with F but fails the F-key test, such as "FOO", goes on to the NUMPAD
    // test and ends as 0.
    if (const int function = numberedKey(name, QLatin1StringView("F"), 1, 16, 112)) {
        return function;
    }
    return numberedKey(name, QLatin1StringView("NUMPAD"), 0, 9, 96);
}

} // namespace corvane
