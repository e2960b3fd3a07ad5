#pragma once

#include "Foundation/Date.hpp"
#include "Linux/Loop/EventLoop.hpp"

#include <functional>
#include <memory>

namespace beamwisp {

// The time of day, and one-shot wakes at dates of it. The keep-awake model reads "now" and arms
// its wake through this, so tests can drive time by hand.
class WallClock {
public:
    // A wake that has not fired yet; letting it go cancels it.
    class Wake {
    public:
        virtual ~Wake() = default;
    };

    virtual ~WallClock() = default;
    virtual Date now() const = 0;
    // Runs `fire` once, on the main thread, once the clock has reached `at` (on a later turn for a
    // date that has passed).
    virtual std::unique_ptr<Wake> wake(Date at, std::function<void()> fire) = 0;
};

// The user's clock (UserContext's now) with wakes on the loop's timers. A wake counts its interval
// on the monotonic clock, which neither moves when the clock is set nor runs while the computer
// sleeps: whoever arms it arms it again when the clock changes and after a wake from sleep.
class SystemWallClock final : public WallClock {
public:
    // The loop must outlive the clock and its wakes.
    explicit SystemWallClock(EventLoop& loop) : m_loop(loop) {}

    Date now() const override;
    std::unique_ptr<Wake> wake(Date at, std::function<void()> fire) override;

private:
    EventLoop& m_loop;
};

}  // namespace beamwisp
