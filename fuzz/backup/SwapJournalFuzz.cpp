#include "backup/SwapJournal.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

using namespace corvane;

// Any bytes read as a journal of the target or as none; a journal read names only the target's own side
// folders and plain entry names, and writes back to the same bytes.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString target = QStringLiteral("/home/user/Corvane_Data/");
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const std::optional<SwapJournal> journal = SwapJournal::decode(bytes, target);
    if (!journal) {
        return 0;
    }
    if (!journal->staging.startsWith(SwapJournal::sideFolderPrefix(target, QStringLiteral("staging")))
        || !journal->holding.startsWith(SwapJournal::sideFolderPrefix(target, QStringLiteral("old")))) {
        __builtin_trap();
    }
    for (const SwapJournal::Entry& entry : journal->entries) {
        if (entry.name.isEmpty() || entry.name.contains(QLatin1Char('/')) || entry.name == QLatin1String("..")) {
            __builtin_trap();
        }
    }
    if (journal->encode() != bytes) {
        __builtin_trap();
    }
    return 0;
}
