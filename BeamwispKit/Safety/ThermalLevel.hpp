#pragma once

#include <optional>

namespace beamwisp {

// The machine's thermal state; levels compare by their raw values (nominal < fair < serious < critical).
enum class ThermalLevel : int {
    nominal = 0,
    fair = 1,
    serious = 2,
    critical = 3,
};

constexpr int rawValue(ThermalLevel level) { return static_cast<int>(level); }

// Accepts 0 to 3; any other integer is absent.
constexpr std::optional<ThermalLevel> thermalLevelFromRawValue(long long raw) {
    if (raw < rawValue(ThermalLevel::nominal) || raw > rawValue(ThermalLevel::critical)) {
        return std::nullopt;
    }
    return static_cast<ThermalLevel>(raw);
}

}  // namespace beamwisp
