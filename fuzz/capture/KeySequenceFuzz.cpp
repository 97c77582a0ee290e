/*
 * Feeds arbitrary text to the key sequence parser. Each parse must keep modifiers balanced and
 * counts non-negative. The literal form of the same text must parse into single-count text steps
 * that spell exactly the input's code points.
 */
#include "capture/KeySequence.h"

#include <QString>

#include <cstddef>
#include <cstdint>

using namespace corvane;

// Any text parses; every modifier pressed is released; a literal sequence types exactly its text.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString keys = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    int held = 0;
    for (const KeyStep& step : parseKeySequence(keys)) {
        // held is modifiers down minus modifiers up. It must never dip below zero mid-sequence and
        // must end at zero.
        held += step.kind == KeyStep::ModifierDown ? 1 : step.kind == KeyStep::ModifierUp ? -1 : 0;
        if (held < 0 || step.count < 0) {
            __builtin_trap();
        }
    }
    if (held != 0) {
        __builtin_trap();
    }

    std::u32string typed;
    for (const KeyStep& step : parseKeySequence(literalKeySequence(keys))) {
        if (step.kind != KeyStep::Text || step.count != 1) {
            __builtin_trap();
        }
        typed += step.text;
    }
    // Compared as UCS-4, so a character outside the BMP counts as one code point, matching
    // std::u32string.
    const QList<uint> expected = keys.toUcs4();
    if (typed != std::u32string(expected.cbegin(), expected.cend())) {
        __builtin_trap();
    }
    return 0;
}
