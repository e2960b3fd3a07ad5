/*
 * Joins bursts of change notifications into single handler calls by means of one pending flag. A
 * notification enters State::changed, which sets the flag and hands work to schedule; that work
 * enters runScheduled, which clears the flag and calls the handler. Both hold the state weakly and
 * check the token under the lock, so they do nothing once the observer is gone or invalidated.
 */
#include "BeamwispKit/Preferences/CoalescedDefaultsObserver.hpp"

#include "Foundation/UserDefaults.hpp"

#include <mutex>
#include <optional>

namespace beamwisp {

struct CoalescedDefaultsObserver::State {
    State(NotificationCenter& center, Schedule schedule, Work handler)
        : center(center),
          schedule(std::move(schedule)),
          handler(std::move(handler)) {}

    // Guards pending and token only; never held while schedule, handler or the centre runs.
    std::mutex lock;
    // True from the change that schedules work until that work starts or the observation ends.
    bool pending = false;
    // Doubles as the sign that the observation is on: empty until the constructor stores it and
    // again after invalidate.
    std::optional<NotificationCenter::Token> token;
    NotificationCenter& center;
    const Schedule schedule;
    const Work handler;

    static void changed(const std::weak_ptr<State>& weak);
    static void runScheduled(const std::weak_ptr<State>& weak);
    void invalidate();
};

void CoalescedDefaultsObserver::State::changed(const std::weak_ptr<State>& weak) {
    const auto state = weak.lock();
    if (!state) {
        return;
    }
    {
        std::lock_guard guard(state->lock);
        // Of three changes before the work runs, the first sets pending and the other two return
        // here.
        if (!state->token || state->pending) {
            return;
        }
        state->pending = true;
    }
    // Called with the lock released: a schedule that runs its work at once enters runScheduled,
    // which takes the same non-recursive mutex.
    state->schedule([weak] { runScheduled(weak); });
}

// Pending is cleared before the handler runs, so a change during the handler schedules one more call.
void CoalescedDefaultsObserver::State::runScheduled(const std::weak_ptr<State>& weak) {
    const auto state = weak.lock();
    if (!state) {
        return;
    }
    {
        std::lock_guard guard(state->lock);
        // Work scheduled before invalidate can still arrive afterwards; the cleared fields stop it
        // here.
        if (!state->pending || !state->token) {
            return;
        }
        state->pending = false;
    }
    state->handler();
}

void CoalescedDefaultsObserver::State::invalidate() {
    // Moved out under the lock, so a second call finds no token and the observer is removed just
    // once.
    std::optional<NotificationCenter::Token> taken;
    {
        std::lock_guard guard(lock);
        taken.swap(token);
        pending = false;
    }
    if (taken) {
        center.removeObserver(*taken);
    }
}

CoalescedDefaultsObserver::CoalescedDefaultsObserver(const UserDefaults& defaults, NotificationCenter& center,
                                                     Schedule schedule, Work handler)
    : m_state(std::make_shared<State>(center, std::move(schedule), std::move(handler))) {
    // A strong capture in the block would let the centre keep the state alive after the observer
    // is destroyed.
    const std::weak_ptr<State> weak = m_state;
    const auto token = center.addObserver(std::string(UserDefaults::didChangeNotification), &defaults,
                                          [weak](const Notification&) { State::changed(weak); });
    std::lock_guard guard(m_state->lock);
    m_state->token = token;
}

CoalescedDefaultsObserver::~CoalescedDefaultsObserver() { invalidate(); }

void CoalescedDefaultsObserver::invalidate() { m_state->invalidate(); }

}  // namespace beamwisp
