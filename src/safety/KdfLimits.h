#pragma once

#include <cstdint>

namespace corvane {

// The cost of turning a master password into a key. The moderate limits protect the stored key; the
// minimum limits exist for tests, which would otherwise spend seconds on every log-on.
struct KdfLimits
{
    std::uint32_t opsLimit = 0;
    std::uint32_t memLimit = 0; // bytes

    static KdfLimits moderate();
    static KdfLimits minimum();
    // The range a key file may ask for; anything outside is damage, not a choice.
    bool isAcceptable() const;
};

} // namespace corvane
