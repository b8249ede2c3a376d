#pragma once

#include <cmath>

namespace trelvane {

// Rounds to the nearest integer, halves to the even neighbour, whatever the rounding mode.
// Exact for every long double: the distance to the floor is representable.
inline long double RoundHalfEven(long double x) {
    const long double lower = std::floor(x);
    const long double rest = x - lower;
    if (rest > 0.5L || (rest == 0.5L && std::fmod(lower, 2.0L) != 0.0L)) {
        return lower + 1.0L;
    }
    return lower;
}

} // namespace trelvane
