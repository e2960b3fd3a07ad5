#pragma once

#include "Foundation/POSIXError.hpp"
#include "Foundation/UniqueFd.hpp"

#include <tl/expected.hpp>

namespace beamwisp {

// A timerfd on CLOCK_REALTIME armed at an absolute time: it expires once the wall clock reaches
// that time however it gets there — running, through a suspend, or set forward past it — and
// an earlier setting of the clock moves it later. Expires once; its descriptor then reads ready.
class RealtimeTimer {
public:
    enum class Clock {
        realtime,
        // CLOCK_REALTIME_ALARM: the same, and it also wakes a suspended computer at its time. Only
        // a process with CAP_WAKE_ALARM may make one (EPERM otherwise); it lasts while it is open.
        wakeAlarm,
    };

    static tl::expected<RealtimeTimer, POSIXError> open(Clock clock = Clock::realtime);

    // Arms for `unixSeconds` (a time already passed expires at once).
    tl::expected<void, POSIXError> arm(double unixSeconds);
    int descriptor() const { return m_fd.get(); }
    // After the descriptor became readable: whether the timer expired (clears the readiness).
    bool takeExpiry();

private:
    explicit RealtimeTimer(UniqueFd fd) : m_fd(std::move(fd)) {}
    UniqueFd m_fd;
};

}  // namespace beamwisp
