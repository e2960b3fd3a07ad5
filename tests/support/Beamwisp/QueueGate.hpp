#pragma once

#include "Beamwisp/Services/Loop/SerialQueue.hpp"
#include "Foundation/MainQueue.hpp"

#include <future>

namespace beamwisp::test {

// Holds a serial queue at the point where it was made: nothing handed over after it runs until
// the gate opens (or goes), so a test decides what is still "in flight".
class QueueGate {
public:
    explicit QueueGate(SerialQueue& queue) {
        queue.async([opened = m_opened.get_future().share()] { opened.wait(); });
    }
    ~QueueGate() { open(); }
    QueueGate(const QueueGate&) = delete;
    QueueGate& operator=(const QueueGate&) = delete;

    void open() {
        if (m_isOpen) return;
        m_isOpen = true;
        m_opened.set_value();
    }

private:
    std::promise<void> m_opened;
    bool m_isOpen = false;
};

// The serial queue and the main loop, turn by turn, until neither has work; false when they keep
// feeding each other.
inline bool settleTogether(SerialQueue& queue, ManualMainQueue& mainQueue) {
    for (int turn = 0; turn < 20; ++turn) {
        queue.drain();
        if (mainQueue.pendingCount() == 0) return true;
        mainQueue.drain();
    }
    return false;
}

}  // namespace beamwisp::test
