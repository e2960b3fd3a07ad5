/*
 * Keeps two independent pause flags, battery and heat, which update refreshes from each pair of
 * readings. An override does not clear the flags; it only hides them from reason until it ends.
 * Time enters solely through the dates passed in, so a pause or override changes state in update,
 * and nextDeadline tells when another update is worthwhile even without new readings.
 */
#include "BeamwispKit/Safety/SafetyMonitor.hpp"

#include "BeamwispKit/Support/EarliestDateAfter.hpp"

namespace beamwisp {

namespace {

// Relies on the levels being declared from coolest to hottest.
bool isHot(ThermalLevel level) { return level >= ThermalLevel::serious; }

}  // namespace

std::vector<SafetyAction> SafetyMonitor::update(const PowerReading& power, ThermalLevel thermal, Date now) {
    std::vector<SafetyAction> actions;
    // Has to run before m_lastPower is overwritten, as it compares the previous reading with the
    // new one.
    if (wantsStopOnBattery(power)) {
        actions.push_back(SafetyAction::stopSessionOnBattery);
    }
    m_lastPower = power;
    m_lastThermal = thermal;
    updateBattery(power);
    updateHeat(thermal, now);
    // Comes last because it needs both refreshed pause flags.
    updateOverride(now);
    return actions;
}

// Only a switch seen between two readings counts, so the very first reading never stops a session.
bool SafetyMonitor::wantsStopOnBattery(const PowerReading& power) const {
    return m_settings.stopOnBattery && m_lastPower && m_lastPower->hasBattery && !m_lastPower->onBattery &&
           power.onBattery;
}

void SafetyMonitor::updateBattery(const PowerReading& power) {
    // An unknown percent or a return to mains power ends the pause at once, without the margin.
    if (!m_settings.batteryFloorEnabled || !power.hasBattery || !power.onBattery || !power.percent) {
        m_batteryPaused = false;
        return;
    }
    const long long percent = *power.percent;
    const long long floor = m_settings.batteryFloor();
    if (m_batteryPaused) {
        // The margin prevents flapping around the floor: with a floor of 20, the pause starts at
        // 19, still holds at 24 and ends at 25.
        m_batteryPaused = percent < floor + SafetySettings::resumeMargin;
    } else {
        m_batteryPaused = percent < floor;
    }
}

// A pause needs an unbroken run of readings: one contrary reading restarts the count.
void SafetyMonitor::updateHeat(ThermalLevel thermal, Date now) {
    if (!m_settings.heatLimitEnabled) {
        m_heatPaused = false;
        m_hotSince.reset();
        m_coolSince.reset();
        return;
    }
    if (isHot(thermal)) {
        m_coolSince.reset();
        if (!m_hotSince) {
            // Later hot readings keep this first date: hot at 0, 30 and 60 seconds pauses on the
            // third.
            m_hotSince = now;
        }
        if (now.secondsSince(*m_hotSince) >= SafetySettings::heatPauseAfter) {
            m_heatPaused = true;
        }
        return;
    }
    m_hotSince.reset();
    if (!m_heatPaused) {
        // Cool time is tracked only during a heat pause, since it serves only to end one.
        m_coolSince.reset();
        return;
    }
    if (!m_coolSince) {
        m_coolSince = now;
    }
    if (now.secondsSince(*m_coolSince) >= SafetySettings::heatResumeAfter) {
        m_heatPaused = false;
        m_coolSince.reset();
    }
}

void SafetyMonitor::updateOverride(Date now) {
    // Dropping the override once no pause is left keeps it from hiding a later one. If heat takes
    // over from battery within one update, it runs on.
    if (!isPaused() || (m_overrideUntil && *m_overrideUntil <= now)) {
        m_overrideUntil.reset();
    }
}

// The percent of the last reading, or the floor when that is not known.
std::optional<SafetyReason> SafetyMonitor::rawReason() const {
    if (m_batteryPaused) {
        const auto percent = m_lastPower ? m_lastPower->percent : std::nullopt;
        return SafetyReason::lowBattery(percent.value_or(m_settings.batteryFloor()));
    }
    if (m_heatPaused) {
        return SafetyReason::heat();
    }
    return std::nullopt;
}

std::optional<SafetyReason> SafetyMonitor::reason(Date now) const {
    if (overrideRuns(now)) {
        return std::nullopt;
    }
    return rawReason();
}

bool SafetyMonitor::isOverriding(Date now) const { return overrideRuns(now) && isPaused(); }

void SafetyMonitor::resumeAnyway(Date now, double length) {
    if (isPaused()) {
        // A second call replaces the earlier end, even with a sooner one.
        m_overrideUntil = now.adding(length);
    }
}

std::optional<Date> SafetyMonitor::nextDeadline(Date now) const {
    EarliestDateAfter earliest(now);
    if (m_settings.heatLimitEnabled) {
        // Once paused, the hot count has nothing left to trigger; only the cool count or the
        // override's end matters.
        if (m_hotSince && !m_heatPaused) {
            earliest.offer(m_hotSince->adding(SafetySettings::heatPauseAfter));
        }
        if (m_coolSince && m_heatPaused) {
            earliest.offer(m_coolSince->adding(SafetySettings::heatResumeAfter));
        }
    }
    earliest.offer(m_overrideUntil);
    return earliest.date();
}

}  // namespace beamwisp
