#include "backup/SwapJournal.h"

#include <QByteArray>
#include <QDir>

#include <cstddef>
#include <cstdint>

using namespace corvane;

// Any bytes read as a journal of the target or as none; a journal read names only the target's own side
// folders and plain entry names, and what is written from it reads back the same.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString target = QStringLiteral("/home/user/Corvane_Data/");
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const std::optional<SwapJournal> journal = SwapJournal::decode(bytes, target);
    if (!journal) {
        return 0;
    }
    // Side folders are the target's own however their path is spelt.
    const auto ownSide = [&target](const QString& folder, const QString& kind) {
        return QDir::cleanPath(folder).startsWith(QDir::cleanPath(SwapJournal::sideFolderPrefix(target, kind)));
    };
    if (!ownSide(journal->staging, QStringLiteral("staging")) || !ownSide(journal->holding, QStringLiteral("old"))) {
        __builtin_trap();
    }
    for (const SwapJournal::Entry& entry : journal->entries) {
        if (entry.name.isEmpty() || entry.name.contains(QLatin1Char('/')) || entry.name == QLatin1String("..")) {
            __builtin_trap();
        }
    }
    // Older journals are read but written anew in the current form, which reads back as it was written.
    const QByteArray written = journal->encode();
    const std::optional<SwapJournal> again = SwapJournal::decode(written, target);
    if (!again || again->encode() != written) {
        __builtin_trap();
    }
    return 0;
}
