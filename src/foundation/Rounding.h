#pragma once

#include <cmath>
#include <cstdint>

namespace corvane {

// round(x): to the nearest whole number, a half going to the even neighbour (2.5 -> 2, 3.5 -> 4).
inline std::int64_t roundHalfEven(double value)
{
    return static_cast<std::int64_t>(std::nearbyint(value));
}

// Int(x): the largest whole number not above x.
inline std::int64_t intFloor(double value)
{
    return static_cast<std::int64_t>(std::floor(value));
}

} // namespace corvane
