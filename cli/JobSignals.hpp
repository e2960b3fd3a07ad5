#pragma once

#include "Foundation/UniqueFd.hpp"
#include "Linux/Loop/EventLoop.hpp"

#include <signal.h>
#include <sys/signalfd.h>

#include <functional>
#include <memory>

namespace beamwisp::cli {

// Delivers SIGINT and SIGTERM through the loop for the length of a job, instead of ending the
// program at once, so the job's hold is always let go. The signals are blocked meanwhile;
// children are started with the mask from before (`previousMask`).
class JobSignals {
public:
    JobSignals(EventLoop& loop, std::function<void(const signalfd_siginfo&)> onSignal);
    ~JobSignals();
    JobSignals(const JobSignals&) = delete;
    JobSignals& operator=(const JobSignals&) = delete;

    const sigset_t& previousMask() const { return m_previousMask; }

    // Whether another process sent the signal, as `kill` does; a terminal's interrupt key comes
    // from the kernel and reaches the whole foreground process group by itself.
    static bool sentByProcess(const signalfd_siginfo& info);

private:
    sigset_t m_previousMask;
    UniqueFd m_fd;
    std::unique_ptr<EventLoop::Watch> m_watch;
};

}  // namespace beamwisp::cli
