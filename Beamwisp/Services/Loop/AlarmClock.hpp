#pragma once

#include "Beamwisp/Services/Loop/WallClock.hpp"

namespace beamwisp {

// The user's clock with wakes on the realtime clock itself: a wake fires once the wall clock has
// reached its date, counting the time the computer slept and following the clock when it is set,
// so nothing needs arming again. Where the kernel refuses a timer, the wake falls back to the
// loop's timers, as SystemWallClock's.
class AlarmClock final : public WallClock {
public:
    // The loop must outlive the clock and its wakes.
    explicit AlarmClock(EventLoop& loop) : m_loop(loop), m_fallback(loop) {}

    Date now() const override { return m_fallback.now(); }
    std::unique_ptr<Wake> wake(Date at, std::function<void()> fire) override;

private:
    EventLoop& m_loop;
    SystemWallClock m_fallback;
};

}  // namespace beamwisp
