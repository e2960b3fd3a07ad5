#pragma once

#include "BeamwispKit/Support/HashCombine.hpp"

#include <functional>
#include <optional>

namespace beamwisp {

// One reading of the power source.
struct PowerReading {
    bool hasBattery = false;
    bool onBattery = false;
    std::optional<long long> percent;  // battery charge in percent, when known

    // A machine without a battery.
    static constexpr PowerReading desktop() { return PowerReading{}; }

    friend bool operator==(const PowerReading&, const PowerReading&) = default;
};

}  // namespace beamwisp

template <>
struct std::hash<beamwisp::PowerReading> {
    std::size_t operator()(const beamwisp::PowerReading& reading) const noexcept {
        return beamwisp::combinedHash(reading.hasBattery, reading.onBattery, reading.percent);
    }
};
