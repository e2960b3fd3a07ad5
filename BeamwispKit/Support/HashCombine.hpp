#pragma once

#include <cstddef>

namespace beamwisp {

// Folds one more hash into a running seed, for records hashed field by field.
constexpr void hashCombine(std::size_t& seed, std::size_t value) noexcept {
    seed ^= value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
}

}  // namespace beamwisp
