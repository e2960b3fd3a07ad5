#include "Beamwisp/Services/Loop/WallClock.hpp"

#include "Foundation/UserContext.hpp"

#include <algorithm>
#include <chrono>

namespace beamwisp {
namespace {

// The longest single wait; a farther date is reached in steps, which also keeps the arithmetic
// within the monotonic clock's range.
constexpr double longestWait = 86400;

// Checks the clock when its timer fires: a clock set back while waiting, or a far date, means
// waiting again for the rest.
class LoopWake final : public WallClock::Wake {
public:
    LoopWake(const SystemWallClock& clock, EventLoop& loop, Date at, std::function<void()> fire)
        : m_clock(clock),
          m_at(at),
          m_fire(std::move(fire)),
          m_timer(loop.timer([this] { fired(); })) {
        arm();
    }

private:
    void arm() {
        double seconds = m_at.secondsSince(m_clock.now());
        if (!(seconds > 0)) seconds = 0;  // passed, or no date at all (NaN)
        const std::chrono::duration<double> left(std::min(seconds, longestWait));
        m_timer->arm(MonotonicClock::now() + std::chrono::ceil<MonotonicClock::duration>(left));
    }

    void fired() {
        if (m_clock.now() < m_at) {
            arm();
            return;
        }
        const auto fire = m_fire;  // the wake may be let go from inside
        fire();
    }

    const SystemWallClock& m_clock;
    Date m_at;
    std::function<void()> m_fire;
    std::unique_ptr<EventLoop::Timer> m_timer;
};

}  // namespace

Date SystemWallClock::now() const { return UserContext::current().now(); }

std::unique_ptr<WallClock::Wake> SystemWallClock::wake(Date at, std::function<void()> fire) {
    return std::make_unique<LoopWake>(*this, m_loop, at, std::move(fire));
}

}  // namespace beamwisp
