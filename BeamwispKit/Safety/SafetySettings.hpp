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

    friend bool operator==(const SafetySettings&, const SafetySettings&) = default;

private:
    long long m_batteryFloor;  // kept within floorRange on construction and on every write
};

}  // namespace beamwisp

template <>
struct std::hash<beamwisp::SafetySettings> {
    std::size_t operator()(const beamwisp::SafetySettings& settings) const noexcept;
};
