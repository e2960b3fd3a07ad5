#pragma once

#include "Foundation/UniqueFd.hpp"
#include "Linux/DBus/DBusError.hpp"

#include <memory>
#include <tl/expected.hpp>

namespace beamwisp {

// A descriptor that becomes readable when the realtime clock is set: a timerfd on CLOCK_REALTIME
// armed for a time that never comes, with TFD_TIMER_CANCEL_ON_SET, so the kernel cancels it,
// and wakes its reader, exactly when the clock jumps. It never expires by itself.
class ClockJumpTimer {
public:
    virtual ~ClockJumpTimer() = default;

    virtual int descriptor() const = 0;
    // After the descriptor became readable: whether the clock was set. Leaves the timer armed.
    virtual bool takeClockSet() = 0;

    // The kernel's timer.
    static tl::expected<std::unique_ptr<ClockJumpTimer>, DBusError> open();
};

}  // namespace beamwisp
