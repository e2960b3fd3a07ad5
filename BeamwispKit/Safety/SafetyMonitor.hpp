#pragma once

#include "BeamwispKit/Safety/PowerReading.hpp"
#include "BeamwispKit/Safety/SafetyReason.hpp"
#include "BeamwispKit/Safety/ThermalLevel.hpp"
#include "BeamwispKit/Support/ClosedRange.hpp"
#include "Foundation/Date.hpp"

#include <functional>
#include <optional>
#include <vector>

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

enum class SafetyAction {
    stopSessionOnBattery,
};

// Decides, from the latest power reading and thermal level, whether keeping awake pauses for low
// battery or heat. Pure: the caller reads the machine and passes the current date.
class SafetyMonitor {
public:
    explicit SafetyMonitor(SafetySettings settings) : m_settings(settings) {}

    const SafetySettings& settings() const { return m_settings; }
    // Takes effect for the pauses at the next update; nextDeadline reads it at once.
    void setSettings(SafetySettings settings) { m_settings = settings; }

    bool batteryPaused() const { return m_batteryPaused; }
    bool heatPaused() const { return m_heatPaused; }
    const std::optional<PowerReading>& lastPower() const { return m_lastPower; }
    ThermalLevel lastThermal() const { return m_lastThermal; }
    std::optional<Date> overrideUntil() const { return m_overrideUntil; }
    std::optional<Date> hotSince() const { return m_hotSince; }
    std::optional<Date> coolSince() const { return m_coolSince; }

    // Takes new readings; returns the actions to perform (at most stopSessionOnBattery).
    std::vector<SafetyAction> update(const PowerReading& power, ThermalLevel thermal, Date now);

    // The pause the readings call for, ignoring any override; low battery before heat.
    std::optional<SafetyReason> rawReason() const;
    // Absent while an override runs at now, else rawReason.
    std::optional<SafetyReason> reason(Date now) const;
    // An override runs at now (its end strictly later) and a pause would otherwise be in force.
    bool isOverriding(Date now) const;
    // Starts an override of the given seconds while a pause is in force; otherwise does nothing.
    void resumeAnyway(Date now, double length);
    // The earliest instant after now at which update can change its result without a new reading.
    std::optional<Date> nextDeadline(Date now) const;

private:
    bool isPaused() const { return m_batteryPaused || m_heatPaused; }
    bool overrideRuns(Date now) const { return m_overrideUntil && *m_overrideUntil > now; }
    bool wantsStopOnBattery(const PowerReading& power) const;
    void updateBattery(const PowerReading& power);
    void updateHeat(ThermalLevel thermal, Date now);
    void updateOverride(Date now);

    SafetySettings m_settings;
    bool m_batteryPaused = false;
    bool m_heatPaused = false;
    std::optional<PowerReading> m_lastPower;
    ThermalLevel m_lastThermal = ThermalLevel::nominal;
    std::optional<Date> m_overrideUntil;
    std::optional<Date> m_hotSince;
    std::optional<Date> m_coolSince;
};

}  // namespace beamwisp

template <>
struct std::hash<beamwisp::SafetySettings> {
    std::size_t operator()(const beamwisp::SafetySettings& settings) const noexcept;
};
