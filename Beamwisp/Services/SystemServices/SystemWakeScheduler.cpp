/*
 * Keeps one armed wake timer per run id, and dropping the timer from the map is what cancels its
 * wake.
 */
#include "Beamwisp/Services/SystemServices/SystemWakeScheduler.hpp"

namespace beamwisp {

bool SystemWakeScheduler::requestWake(const std::string& runID, Date at) {
    // The old timer goes first, so a refused request leaves the run with no wake, not with the
    // earlier one.
    m_alarms.erase(runID);
    auto alarm = RealtimeTimer::open(RealtimeTimer::Clock::wakeAlarm);
    if (!alarm || !alarm->arm(at.unixSeconds())) return false;
    m_alarms.emplace(runID, std::move(*alarm));
    return true;
}

void SystemWakeScheduler::cancelWake(const std::string& runID) { m_alarms.erase(runID); }

std::optional<int> SystemWakeScheduler::descriptor(const std::string& runID) const {
    const auto found = m_alarms.find(runID);
    if (found == m_alarms.end()) return std::nullopt;
    return found->second.descriptor();
}

}  // namespace beamwisp
