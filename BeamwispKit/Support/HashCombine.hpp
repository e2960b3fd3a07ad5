#pragma once

#include "Foundation/Date.hpp"

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <vector>

// Hashing of records field by field, for values whose equality covers every field. Containers
// hash their elements in order; sets and maps are ordered, so equal ones agree.
namespace beamwisp {

// Folds one more hash into a running seed, for records hashed field by field.
constexpr void hashCombine(std::size_t& seed, std::size_t value) noexcept {
    seed ^= value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
}

// The hash of one field: std::hash (dates included), optionals and containers by their contents.
// Every overload is declared first, so nested containers find each other.
template <typename T>
std::size_t fieldHash(const T& value) noexcept;
template <typename T>
std::size_t fieldHash(const std::optional<T>& value) noexcept;
template <typename T, typename Allocator>
std::size_t fieldHash(const std::vector<T, Allocator>& values) noexcept;
template <typename T, typename Compare, typename Allocator>
std::size_t fieldHash(const std::set<T, Compare, Allocator>& values) noexcept;
template <typename Key, typename Value, typename Compare, typename Allocator>
std::size_t fieldHash(const std::map<Key, Value, Compare, Allocator>& entries) noexcept;

template <typename T>
std::size_t fieldHash(const T& value) noexcept {
    return std::hash<T>{}(value);
}

template <typename T>
std::size_t fieldHash(const std::optional<T>& value) noexcept {
    // An absent value and a present one whose hash happens to be 0 still differ.
    return value ? fieldHash(*value) + 1 : 0;
}

template <typename Range>
std::size_t elementsHash(const Range& range) noexcept {
    std::size_t seed = range.size();
    for (const auto& element : range) hashCombine(seed, fieldHash(element));
    return seed;
}

template <typename T, typename Allocator>
std::size_t fieldHash(const std::vector<T, Allocator>& values) noexcept {
    return elementsHash(values);
}

template <typename T, typename Compare, typename Allocator>
std::size_t fieldHash(const std::set<T, Compare, Allocator>& values) noexcept {
    return elementsHash(values);
}

template <typename Key, typename Value, typename Compare, typename Allocator>
std::size_t fieldHash(const std::map<Key, Value, Compare, Allocator>& entries) noexcept {
    std::size_t seed = entries.size();
    for (const auto& [key, value] : entries) {
        hashCombine(seed, fieldHash(key));
        hashCombine(seed, fieldHash(value));
    }
    return seed;
}

// The fields of a record hashed in order.
template <typename... Fields>
std::size_t combinedHash(const Fields&... fields) noexcept {
    std::size_t seed = 0;
    (hashCombine(seed, fieldHash(fields)), ...);
    return seed;
}

}  // namespace beamwisp
