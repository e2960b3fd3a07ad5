#include "Linux/Processes/PIDExitWatcher.hpp"

#include "Linux/Processes/ProcessDescriptor.hpp"

#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace beamwisp {

int PIDExitWatcher::nullSignal(pid_t pid) { return ::kill(pid, 0) == 0 ? 0 : errno; }

PIDExitWatcher::PIDExitWatcher(EventLoop& loop, Probe probe) : m_loop(loop), m_probe(std::move(probe)) {}

bool PIDExitWatcher::exists(pid_t pid) const {
    const int error = m_probe(pid);
    return error == 0 || error == EPERM;
}

bool PIDExitWatcher::watch(pid_t pid, std::function<void()> onExit) {
    if (m_sources.contains(pid)) return true;
    if (pid <= 0 || !exists(pid)) return false;
    // A pidfd names this very process, so a pid reused after the exit is never mistaken for it;
    // it turns readable when the process exits, reaped or not. It is always close-on-exec.
    UniqueFd pidfd(pidfdOpen(pid));
    if (!pidfd) return false;
    Source& source = m_sources[pid];
    source.onExit = std::move(onExit);
    source.watch = m_loop.watch(pidfd.get(), POLLIN, [this, pid](short) { exited(pid); });
    source.pidfd = std::move(pidfd);
    // Gone in the meantime: the probe that counted it alive has been overtaken.
    if (!exists(pid)) {
        stop(pid);
        return false;
    }
    return true;
}

void PIDExitWatcher::stop(pid_t pid) { m_sources.erase(pid); }

void PIDExitWatcher::exited(pid_t pid) {
    const auto found = m_sources.find(pid);
    if (found == m_sources.end()) return;
    const std::function<void()> onExit = std::move(found->second.onExit);
    stop(pid);
    if (onExit) onExit();
}

}  // namespace beamwisp
