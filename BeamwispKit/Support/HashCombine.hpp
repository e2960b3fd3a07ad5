#pragma once

#include "Foundation/Date.hpp"

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

namespace beamwisp {

// Folds one more hash into a running seed, for records hashed field by field.
constexpr void hashCombine(std::size_t& seed, std::size_t value) noexcept {
    seed ^= value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
}

// The hash of one field: std::hash, dates by their seconds, optionals and lists by their contents.
template <typename T>
std::size_t fieldHash(const T& value) noexcept {
    return std::hash<T>{}(value);
}
inline std::size_t fieldHash(Date date) noexcept { return std::hash<double>{}(date.secondsSinceReferenceDate); }
template <typename T>
std::size_t fieldHash(const std::vector<T>& values) noexcept {
    std::size_t seed = values.size();
    for (const T& value : values) hashCombine(seed, fieldHash(value));
    return seed;
}
template <typename T>
std::size_t fieldHash(const std::optional<T>& value) noexcept {
    // An absent value and a present one whose hash happens to be 0 still differ.
    return value ? fieldHash(*value) + 1 : 0;
}

// The fields of a record hashed in order.
template <typename... Fields>
std::size_t combinedHash(const Fields&... fields) noexcept {
    std::size_t seed = 0;
    (hashCombine(seed, fieldHash(fields)), ...);
    return seed;
}

}  // namespace beamwisp
