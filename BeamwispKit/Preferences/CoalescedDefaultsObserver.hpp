#pragma once

#include "Foundation/NotificationCenter.hpp"

#include <functional>
#include <memory>

namespace beamwisp {

class UserDefaults;

// Turns the change notifications of one defaults object, posted on whatever thread wrote, into at
// most one pending call of a handler: however many changes arrive before the handler runs, it runs
// once. The handler runs wherever `schedule` runs the work it is given. After invalidate (called on
// that same thread) or destruction, the handler is never called again.
class CoalescedDefaultsObserver {
public:
    using Work = std::function<void()>;
    using Schedule = std::function<void(Work)>;

    // Observes at once. Changes of other defaults objects are not seen.
    CoalescedDefaultsObserver(const UserDefaults& defaults, NotificationCenter& center, Schedule schedule,
                              Work handler);
    ~CoalescedDefaultsObserver();

    CoalescedDefaultsObserver(const CoalescedDefaultsObserver&) = delete;
    CoalescedDefaultsObserver& operator=(const CoalescedDefaultsObserver&) = delete;

    // Ends the observation; safe to call more than once.
    void invalidate();

private:
    struct State;
    // Shared so that the notification block and scheduled work can hold it weakly and find it gone.
    std::shared_ptr<State> m_state;
};

}  // namespace beamwisp
