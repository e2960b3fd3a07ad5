#pragma once

#include "Foundation/UniqueFd.hpp"
#include "Linux/Loop/EventLoop.hpp"

#include <sys/types.h>

#include <functional>
#include <map>
#include <memory>

namespace beamwisp {

// Tells when processes end, by their ids: one pidfd per process, watched on an event loop.
// Processes of other users can be watched too. Destroying the watcher stops every watch, so no
// exit callback runs after that. One thread: the loop's.
class PIDExitWatcher {
public:
    // Sends the null signal to a process: 0 when it was delivered, else the errno (EPERM for a
    // process of another user, ESRCH for none).
    using Probe = std::function<int(pid_t)>;
    static int nullSignal(pid_t pid);

    explicit PIDExitWatcher(EventLoop& loop, Probe probe = nullSignal);
    PIDExitWatcher(const PIDExitWatcher&) = delete;
    PIDExitWatcher& operator=(const PIDExitWatcher&) = delete;

    // Whether the process is now watched: false when there is no such process. `onExit` runs from
    // the loop once the process has exited, after its watch has gone. A process already watched
    // keeps its first callback and the new one is dropped.
    bool watch(pid_t pid, std::function<void()> onExit);
    // Stops watching the process; nothing happens for one not watched.
    void stop(pid_t pid);
    bool isWatching(pid_t pid) const { return m_sources.contains(pid); }

private:
    struct Source {
        UniqueFd pidfd;
        std::unique_ptr<EventLoop::Watch> watch;
        std::function<void()> onExit;
    };
    // Alive, or owned by another user: the null signal answers EPERM for a process it may not signal.
    bool exists(pid_t pid) const;
    void exited(pid_t pid);

    EventLoop& m_loop;
    Probe m_probe;
    std::map<pid_t, Source> m_sources;
};

}  // namespace beamwisp
