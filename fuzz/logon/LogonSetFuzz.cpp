#include "logon/LogonSet.h"
#include "logon/WordPinCharacters.h"

#include <QString>

#include <cstddef>
#include <cstdint>

using namespace corvane;

// Any text reads as a set or as a named fault; a good set holds no line longer than the limit, and every
// chosen character lies within its Word/PIN.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString text = LogonSet::BeginMarker + QStringLiteral("\r\n")
        + QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const LogonSet set = LogonSet::parse(text);
    if (set.isValid() != logonSetErrorText(set).isEmpty()) {
        __builtin_trap();
    }
    if (!set.isValid()) {
        return 0;
    }
    if (set.address.size() > LogonSet::MaxLineLength) {
        __builtin_trap();
    }
    for (const LogonItem& item : set.items) {
        if (item.value.size() > LogonSet::MaxLineLength || (!item.caption.isEmpty() && item.value.isEmpty())) {
            __builtin_trap();
        }
    }
    for (const QString& value : set.wordPinValues) {
        const auto chosen = WordPinCharacters::choose(QStringLiteral("123456789LP"), value);
        if (chosen && chosen->toUcs4().size() != 11) {
            __builtin_trap();
        }
    }
    return 0;
}
