#pragma once

#include "Foundation/PropertyList.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

// Stops the fuzzer with the broken property named, so libFuzzer keeps the input that broke it.
// Readers that promise never to fail are called without a catch: an exception that escapes one
// ends the run the same way.
inline void require(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "property failed: %s\n", what);
    std::abort();
}

inline std::string_view fuzzText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

inline beamwisp::Data fuzzData(const std::uint8_t* data, std::size_t size) { return {data, data + size}; }
