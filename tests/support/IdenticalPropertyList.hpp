/*
 * Compares two property list values by walking both in parallel: the kinds must match first, then
 * doubles and dates are compared by bit pattern, and arrays and dictionaries recurse into their
 * elements.
 */
#pragma once

#include "Foundation/PropertyList.hpp"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <type_traits>
#include <variant>

namespace beamwisp::test {

// Equality that also tells -0.0 from 0.0 and one NaN from another: what a stored form must keep.
inline bool identical(const PropertyListValue& a, const PropertyListValue& b) {
    // Must come before the visit: std::get below throws if `b` holds another alternative. It also
    // keeps a Date apart from a double with the same number.
    if (a.storage().index() != b.storage().index()) return false;
    return std::visit(
        [&](const auto& x) {
            using T = std::decay_t<decltype(x)>;
            const auto& y = std::get<T>(b.storage());
            // With ==, 0.0 equals -0.0 and a NaN differs even from itself; as bits, the zeros
            // differ in the sign bit and a NaN matches its exact copy.
            if constexpr (std::is_same_v<T, double>) {
                return std::bit_cast<std::uint64_t>(x) == std::bit_cast<std::uint64_t>(y);
            } else if constexpr (std::is_same_v<T, Date>) {
                return std::bit_cast<std::uint64_t>(x.secondsSinceReferenceDate) ==
                       std::bit_cast<std::uint64_t>(y.secondsSinceReferenceDate);
            } else if constexpr (std::is_same_v<T, PropertyListValue::Array>) {
                // The four-iterator form also compares lengths, so a list that is a prefix of the
                // other is not identical.
                return std::equal(x.begin(), x.end(), y.begin(), y.end(), identical);
            } else if constexpr (std::is_same_v<T, PropertyListValue::Dictionary>) {
                return std::equal(x.begin(), x.end(), y.begin(), y.end(), [](const auto& p, const auto& q) {
                    return p.first == q.first && identical(p.second, q.second);
                });
            } else {
                return x == y;
            }
        },
        a.storage());
}

}  // namespace beamwisp::test
