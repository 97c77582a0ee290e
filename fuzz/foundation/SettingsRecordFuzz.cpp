/*
 * Built once per reader, with FUZZ_OPTIONS, FUZZ_VIEW or FUZZ_TXTOPTIONS defined. With none
 * defined, only the copy of the input runs. std::abort marks a broken range, so the fuzzer reports
 * it as a crash.
 */
#include "foundation/OptionsRecord.h"
#include "foundation/ScreenGeometry.h"
#include "foundation/Settings.h"
#include "foundation/SheetNames.h"
#include "foundation/TxtOptions.h"
#include "foundation/ViewRecord.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using namespace corvane;

// One target per record reader, chosen at build time; each decodes outside bytes and applies the load
// rules, which must leave every field in range.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
#if defined(FUZZ_OPTIONS)
    OptionsRecord options = OptionsRecord::decode(bytes);
    options.applyLoadRules();
    // After the load rules, the view index must be at most 7, the paste delay at least 200, and
    // the line width odd.
    if (options.currentView > 7 || options.bulkPasteDelay < 200 || options.lineWidth % 2 == 0) {
        std::abort();
    }
    if (options.encode().size() != OptionsRecord::Size) {
        std::abort();
    }
#elif defined(FUZZ_VIEW)
    const ScreenArea screen {QRect(0, 0, 28800, 16200), QRect(0, 0, 28800, 15600), QRect(0, 0, 28800, 16200)};
    // Views 0, 8 and 9 each decode afresh, because applyLoadRules changes the record in place.
    for (int view : {0, 8, 9}) {
        ViewRecord record = ViewRecord::decode(bytes);
        bool cellNumbers = false;
        bool reset = false;
        Settings::applyLoadRules(view, record, cellNumbers, reset, screen);
        if (record.winWidth < 2200 || record.markerCell < 1 || record.markerCell > 558 || record.keyboardMethod > 3) {
            std::abort();
        }
    }
#elif defined(FUZZ_TXTOPTIONS)
    const TxtOptions txt = TxtOptions::decode(bytes);
    for (auto option : txt.options) {
        // Each stored option must come out as 0 or 1, whatever byte was read.
        if (option > 1) {
            std::abort();
        }
    }
    if (txt.encode().size() != TxtOptions::Size) {
        std::abort();
    }
    // SheetNames reads the same bytes only to show that decoding them does not crash.
    SheetNames::decode(bytes);
#endif
    return 0;
}
