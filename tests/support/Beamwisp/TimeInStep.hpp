#pragma once

#include "Beamwisp/Services/Loop/SerialQueue.hpp"
#include "support/Beamwisp/ManualTiming.hpp"
#include "support/Beamwisp/ManualWallClock.hpp"

#include <algorithm>
#include <functional>
#include <vector>

namespace beamwisp::test {

// Time passing alike for the main thread, on a manual wall clock, and for a worker queue that
// waits on a manual timing of its own.
class TimeInStep {
public:
    TimeInStep(ManualWallClock& clock, ManualTiming& timing) : m_clock(clock), m_timing(timing) {}

    // Both move on by `seconds`: the clock's wakes fire, and the queue hands over what fell due.
    void move(SerialQueue& queue, double seconds) {
        m_clock.advance(seconds);
        m_timing.advance(seconds);
        queue.timeMoved();
    }
    // `seconds` pass; time stops at each wake of the clock and each delayed item of the queue that
    // falls due meanwhile, and `settle` runs each time.
    void pass(SerialQueue& queue, double seconds, const std::function<void()>& settle) {
        const Date end = m_clock.now().adding(seconds);
        for (;;) {
            std::vector<double> due = queue.delays();
            for (const Date wake : m_clock.pendingWakes()) due.push_back(wake.secondsSince(m_clock.now()));
            const auto next = std::ranges::min_element(due);
            if (next == due.end() || m_clock.now().adding(*next) > end) break;
            move(queue, std::max(*next, 0.0));
            settle();
        }
        move(queue, std::max(end.secondsSince(m_clock.now()), 0.0));
        settle();
    }

private:
    ManualWallClock& m_clock;
    ManualTiming& m_timing;
};

}  // namespace beamwisp::test
