#include "planner/PlannerCalendar.h"
#include "planner/PlannerEntry.h"
#include "planner/PlannerRecord.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using namespace corvane;

// YearPlan.def and the entry files are outside bytes: any length or content must give a record whose fields
// are in range, or an entry that, once written, reads back as it was written.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
#if defined(FUZZ_PLANNER_ENTRY)
    const PlannerEntry entry = PlannerEntry::decode(bytes);
    if (entry.caption.size() > PlannerEntry::CaptionWidth) {
        std::abort();
    }
    // A caption read as Windows-1252 may be cut when written back as UTF-8; once written it stays as it is.
    const QByteArray written = entry.encode();
    if (PlannerEntry::decode(written).encode() != written) {
        std::abort();
    }
    const QByteArray recoloured = PlannerEntry::recoloured(bytes, std::nullopt, 0xFFFFFF);
    if (recoloured.size() < PlannerEntry::TrailerSize || PlannerEntry::decode(recoloured).colour != 0xFFFFFF) {
        std::abort();
    }
    parseEntryFileName(QString::fromUtf8(bytes));
#else
    const ScreenArea screen {QRect(0, 0, 28800, 16200), QRect(0, 0, 28800, 15600), QRect(0, 0, 28800, 16200)};
    const ScreenArea tiny {QRect(0, 0, 300, 200), QRect(0, 0, 300, 200), QRect(0, 0, 300, 200)};
    for (const ScreenArea& area : {screen, tiny}) {
        PlannerRecord record = PlannerRecord::decode(bytes).value_or(PlannerRecord::defaults(area));
        record.applyLoadRules(area, false);
        if (record.alignment < 0 || record.alignment > 1 || record.width < PlannerRecord::MinimumSide
            || record.height < PlannerRecord::MinimumSide) {
            std::abort();
        }
        if (record.encode().size() != PlannerRecord::Size) {
            std::abort();
        }
    }
#endif
    return 0;
}
