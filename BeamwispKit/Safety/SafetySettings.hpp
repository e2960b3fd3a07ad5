#pragma once

#include "BeamwispKit/Support/ClosedRange.hpp"

#include <cstddef>
#include <functional>

namespace beamwisp {

// What the user allows the safety monitor to do. The battery floor always lies within floorRange.
class SafetySettings {
public:
    static constexpr ClosedRange<long long> floorRange{5, 50};  // percent
    static constexpr long long resumeMargin = 5;                // points above the floor that end a battery pause
    static constexpr double heatPauseAfter = 60;                // seconds of hot readings before a heat pause
    static constexpr double heatResumeAfter = 120;              // seconds of cool readings before it ends
    static constexpr double overrideLength = 1800;              // seconds of a standard resume-anyway override

    static constexpr long long clampFloor(long long percent) { return floorRange.clamped(percent); }

    SafetySettings(bool batteryFloorEnabled, long long batteryFloor, bool heatLimitEnabled, bool stopOnBattery)
        : batteryFloorEnabled(batteryFloorEnabled),
          heatLimitEnabled(heatLimitEnabled),
          stopOnBattery(stopOnBattery),
          m_batteryFloor(clampFloor(batteryFloor)) {}

    bool batteryFloorEnabled;
    bool heatLimitEnabled;
    bool stopOnBattery;

    long long batteryFloor() const { return m_batteryFloor; }
    void setBatteryFloor(long long percent) { m_batteryFloor = clampFloor(percent); }

    // With closed-lid mode on, the battery floor and the heat limit stay on whatever the user
    // chose; the floor's value and stop-on-battery are kept. Unchanged when the mode is off.
    SafetySettings forcingClosedLidLimits(bool closedLidOn) const {
        if (!closedLidOn) return *this;
        SafetySettings forced = *this;
        forced.batteryFloorEnabled = true;
        forced.heatLimitEnabled = true;
        return forced;
    }

    friend bool operator==(const SafetySettings&, const SafetySettings&) = default;

private:
    long long m_batteryFloor;  // kept within floorRange on construction and on every write
};

}  // namespace beamwisp

template <>
struct std::hash<beamwisp::SafetySettings> {
    std::size_t operator()(const beamwisp::SafetySettings& settings) const noexcept;
};
