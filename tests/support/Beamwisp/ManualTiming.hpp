#pragma once

#include "Beamwisp/Services/Loop/SerialQueue.hpp"

#include <atomic>

namespace beamwisp::test {

// A serial queue's time that moves only when the test moves it, from any thread; the queue hands
// over the delayed work that fell due when it is told (SerialQueue::timeMoved) or drained.
class ManualTiming final : public SerialQueue::Timing {
public:
    double now() const override { return m_now.load(); }
    bool passesByItself() const override { return false; }
    void advance(double seconds) { m_now.store(m_now.load() + seconds); }

private:
    std::atomic<double> m_now = 0;
};

}  // namespace beamwisp::test
