#include "BeamwispKit/Support/ChangeCoalescer.hpp"

#include "Foundation/MainQueue.hpp"

#include <cassert>
#include <thread>

namespace beamwisp {

struct ChangeCoalescer::State {
    bool isPending = false;
    long long fireCount = 0;
    const Schedule schedule;
    const Callback action;

    // Pending is cleared before the action runs, so a signal from inside it schedules a fresh run.
    void fire() {
        if (!isPending) {
            return;
        }
        isPending = false;
        ++fireCount;
        action();
    }
};

ChangeCoalescer::ChangeCoalescer(Schedule schedule, Callback action)
    : m_state(std::make_shared<State>(State{false, 0, std::move(schedule), std::move(action)})) {}

void ChangeCoalescer::nextMainTurn(Callback callback) { MainQueue::shared().async(std::move(callback)); }

bool ChangeCoalescer::isPending() const { return m_state->isPending; }

long long ChangeCoalescer::fireCount() const { return m_state->fireCount; }

void ChangeCoalescer::signal() {
    if (m_state->isPending) {
        return;
    }
    m_state->isPending = true;
    // signal() runs on the main thread, so the callback must come back to this same thread.
    m_state->schedule([weak = std::weak_ptr<State>(m_state), mainThread = std::this_thread::get_id()] {
        assert(std::this_thread::get_id() == mainThread);
        if (const auto state = weak.lock()) {
            state->fire();
        }
    });
}

// The state is held for the whole run, so an action that destroys this coalescer stays valid.
void ChangeCoalescer::fire() {
    const auto state = m_state;
    state->fire();
}

}  // namespace beamwisp
