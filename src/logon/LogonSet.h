#pragma once

#include "foundation/ClipMarkers.h"

#include <QString>

#include <array>
#include <optional>

namespace corvane {

// One line of the list of a logon set: the caption shown and the text pasted. An item without a caption
// is not shown and does nothing.
struct LogonItem
{
    QString caption;
    QString value;

    bool operator==(const LogonItem&) const = default;
};

// The text of a logon set, read: the web address it opens, the two Word/PIN rows whose characters are
// typed by position, and up to twenty items to paste. The one reader of that text.
struct LogonSet
{
    static constexpr int ItemCount = 20;
    static constexpr int WordPinCount = 2;
    // The address line, the two Word/PIN lines and the items.
    static constexpr int LineCount = 3 + ItemCount;
    // No user name, password or address comes near this; a longer line is taken for a damaged set.
    static constexpr qsizetype MaxLineLength = 4096;

    static inline const QString BeginMarker = ClipMarker::LogonSet;
    static inline const QString EndMarker = QStringLiteral("-End Logon Clip-");
    static inline const QString AddressKey = QStringLiteral("URL=");

    enum class Error {
        None,
        AddressLineMissing, // the first line does not start with "URL="
        NoEqualsOnWordPinLine,
        EndLineMissing, // the text ran out before "-End Logon Clip-"
        LineTooLong,
    };

    QString address; // trimmed; may be empty
    std::array<QString, WordPinCount> wordPinLabels;
    std::array<QString, WordPinCount> wordPinValues;
    std::array<LogonItem, ItemCount> items;
    // Item lines after the twentieth were left out.
    bool itemsLeftOut = false;
    Error error = Error::None;
    // The line (1 the address line) of a LineTooLong error.
    int errorLine = 0;

    bool isValid() const { return error == Error::None; }

    // Reads a clip text that begins with "-Begin Logon Clip-"; that first line is skipped whatever
    // follows the marker on it.
    static LogonSet parse(const QString& clipText);
    static bool isLogonSet(const QString& clipText) { return clipText.startsWith(BeginMarker); }
};

// The warning shown for a badly formatted set; empty for a good one.
QString logonSetErrorText(const LogonSet& set);

} // namespace corvane
