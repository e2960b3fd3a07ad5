/*
 * Gives each wake its own kernel timer, watched on the event loop, and uses the fallback clock if
 * the timer can't be opened or armed.
 */
#include "Beamwisp/Services/Loop/AlarmClock.hpp"

#include "Linux/Clock/RealtimeTimer.hpp"

#include <poll.h>

namespace beamwisp {
namespace {

class AlarmWake final : public WallClock::Wake {
public:
    AlarmWake(RealtimeTimer timer, EventLoop& loop, std::function<void()> fire)
        : m_timer(std::move(timer)),
          m_fire(std::move(fire)) {
        m_watch = loop.watch(m_timer.descriptor(), POLLIN, [this](short) { fired(); });
    }

private:
    void fired() {
        // With no expiry to take, the watch stays on and the wake is still to come.
        if (!m_timer.takeExpiry()) return;
        m_watch->setEvents(0);     // once only
        const auto fire = m_fire;  // the wake may be let go from inside
        fire();
    }

    RealtimeTimer m_timer;
    std::function<void()> m_fire;
    // Declared after the timer so that it is destroyed first, while the timer still holds the
    // descriptor.
    std::unique_ptr<EventLoop::Watch> m_watch;
};

}  // namespace

std::unique_ptr<WallClock::Wake> AlarmClock::wake(Date at, std::function<void()> fire) {
    auto timer = RealtimeTimer::open();
    if (timer && timer->arm(at.unixSeconds()))
        return std::make_unique<AlarmWake>(std::move(*timer), m_loop, std::move(fire));
    return m_fallback.wake(at, std::move(fire));
}

}  // namespace beamwisp
