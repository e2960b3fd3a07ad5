#pragma once

#include "Beamwisp/Services/Sessions/WakeScheduling.hpp"
#include "Linux/Clock/RealtimeTimer.hpp"

#include <map>
#include <optional>
#include <string>

namespace beamwisp {

// Each wake is a timer of its own on the realtime alarm clock, armed at the run's start: the
// kernel wakes a suspended computer for it. Making one needs CAP_WAKE_ALARM, so without it every
// request is refused. The timers are never read: they exist only to wake the computer, and they
// end with their run or with the program, so whoever schedules wakes asks again at each start.
class SystemWakeScheduler final : public WakeScheduling {
public:
    bool requestWake(const std::string& runID, Date at) override;
    void cancelWake(const std::string& runID) override;

    // The descriptor of the run's timer while it has one.
    std::optional<int> descriptor(const std::string& runID) const;

private:
    std::map<std::string, RealtimeTimer, std::less<>> m_alarms;
};

}  // namespace beamwisp
