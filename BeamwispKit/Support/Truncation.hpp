#pragma once

#include <climits>

namespace beamwisp {

// Truncates toward zero. Values beyond the 64-bit range clamp and NaN reads as 0, where a plain
// conversion would be undefined behaviour.
constexpr long long truncatedInteger(double value) {
    if (value != value) return 0;
    if (value >= 0x1p63) return LLONG_MAX;
    if (value < -0x1p63) return LLONG_MIN;
    return static_cast<long long>(value);
}

}  // namespace beamwisp
