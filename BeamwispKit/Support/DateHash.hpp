#pragma once

#include "Foundation/Date.hpp"

#include <cstddef>
#include <functional>
#include <optional>

namespace beamwisp {

// Hashes an optional date by its seconds, for records hashed field by field.
inline std::size_t hashOfDate(std::optional<Date> date) noexcept {
    return std::hash<std::optional<double>>{}(date ? std::optional(date->secondsSinceReferenceDate) : std::nullopt);
}

}  // namespace beamwisp
