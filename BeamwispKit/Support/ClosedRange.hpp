#pragma once

#include <algorithm>

namespace beamwisp {

// An inclusive range of allowed values, such as a setting's bounds.
template <typename T>
struct ClosedRange {
    T lowerBound;
    T upperBound;

    constexpr bool contains(T value) const { return lowerBound <= value && value <= upperBound; }
    constexpr T clamped(T value) const { return std::clamp(value, lowerBound, upperBound); }

    friend constexpr bool operator==(const ClosedRange&, const ClosedRange&) = default;
};

}  // namespace beamwisp
