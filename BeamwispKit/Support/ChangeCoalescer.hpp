#pragma once

#include <functional>
#include <memory>

namespace beamwisp {

// Merges the change signals of one main-loop turn into a single run of an action on a later turn.
// Main thread only.
class ChangeCoalescer {
public:
    using Callback = std::function<void()>;
    using Schedule = std::function<void(Callback)>;

    // The schedule must deliver the callback on the main thread, on a later turn.
    ChangeCoalescer(Schedule schedule, Callback action);

    ChangeCoalescer(const ChangeCoalescer&) = delete;
    ChangeCoalescer& operator=(const ChangeCoalescer&) = delete;

    // The standard schedule: submits the callback to the main queue.
    static void nextMainTurn(Callback callback);

    bool isPending() const;
    long long fireCount() const;

    // Asks for a run of the action; the run already scheduled covers further signals.
    void signal();
    // Runs a pending action now.
    void fire();

private:
    struct State;
    // Shared so that the scheduled callback can hold it weakly: dropping the coalescer cancels the run.
    std::shared_ptr<State> m_state;
};

}  // namespace beamwisp
