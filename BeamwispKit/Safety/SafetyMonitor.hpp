#pragma once

#include "BeamwispKit/Safety/PowerReading.hpp"
#include "BeamwispKit/Safety/SafetyReason.hpp"
#include "BeamwispKit/Safety/SafetySettings.hpp"
#include "BeamwispKit/Safety/ThermalLevel.hpp"
#include "Foundation/Date.hpp"

#include <optional>
#include <vector>

namespace beamwisp {

// What the monitor asks its caller to do after an update.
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
