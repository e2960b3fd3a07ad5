#pragma once

#include <cstdio>
#include <cstdlib>

// Stops the fuzzer with the broken property named, so libFuzzer keeps the input that broke it.
inline void require(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "round trip failed: %s\n", what);
    std::abort();
}
