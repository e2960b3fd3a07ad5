#pragma once

#include "BeamwispKit/Support/HashCombine.hpp"
#include "Foundation/Date.hpp"

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <vector>

// Hashing of records field by field, for the agent model's values whose equality covers every
// field. Containers hash their elements in order; sets and maps are ordered, so equal ones agree.
namespace beamwisp::FieldHash {

// Every overload is declared first, so nested containers find each other.
template <typename T>
std::size_t of(const T& value);
template <typename T>
std::size_t of(const std::optional<T>& value);
template <typename T>
std::size_t of(const std::vector<T>& values);
template <typename T>
std::size_t of(const std::set<T>& values);
template <typename Key, typename Value>
std::size_t of(const std::map<Key, Value>& entries);

inline std::size_t of(Date date) { return std::hash<double>{}(date.secondsSinceReferenceDate); }

template <typename T>
std::size_t of(const std::optional<T>& value) {
    return value ? of(*value) + 1 : 0;
}

template <typename Range>
std::size_t ofElements(const Range& range) {
    std::size_t seed = range.size();
    for (const auto& element : range) hashCombine(seed, of(element));
    return seed;
}

template <typename T>
std::size_t of(const std::vector<T>& values) {
    return ofElements(values);
}

template <typename T>
std::size_t of(const std::set<T>& values) {
    return ofElements(values);
}

template <typename Key, typename Value>
std::size_t of(const std::map<Key, Value>& entries) {
    std::size_t seed = entries.size();
    for (const auto& [key, value] : entries) {
        hashCombine(seed, of(key));
        hashCombine(seed, of(value));
    }
    return seed;
}

template <typename T>
std::size_t of(const T& value) {
    return std::hash<T>{}(value);
}

// One hash over all the given fields, in order.
template <typename... Fields>
std::size_t fields(const Fields&... values) {
    std::size_t seed = 0;
    (hashCombine(seed, of(values)), ...);
    return seed;
}

}  // namespace beamwisp::FieldHash
