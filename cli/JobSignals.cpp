/*
 * Turns SIGINT and SIGTERM into loop events: both are blocked, then read from a signalfd that the
 * loop watches. The destructor drops the watch before the descriptor it polls and restores the old
 * mask last.
 */
#include "JobSignals.hpp"

#include <poll.h>
#include <unistd.h>

namespace beamwisp::cli {

JobSignals::JobSignals(EventLoop& loop, std::function<void(const signalfd_siginfo&)> onSignal) {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    ::sigprocmask(SIG_BLOCK, &signals, &m_previousMask);
    m_fd.reset(::signalfd(-1, &signals, SFD_CLOEXEC | SFD_NONBLOCK));
    m_watch = loop.watch(m_fd.get(), POLLIN, [this, onSignal = std::move(onSignal)](short) {
        // Both signals may be pending at one wake-up; the non-blocking read fails once none is
        // left, which ends the loop.
        signalfd_siginfo info{};
        while (::read(m_fd.get(), &info, sizeof info) == static_cast<ssize_t>(sizeof info)) onSignal(info);
    });
}

JobSignals::~JobSignals() {
    m_watch.reset();
    m_fd.reset();
    ::sigprocmask(SIG_SETMASK, &m_previousMask, nullptr);
}

bool JobSignals::sentByProcess(const signalfd_siginfo& info) {
    return info.ssi_code == SI_USER || info.ssi_code == SI_QUEUE || info.ssi_code == SI_TKILL;
}

}  // namespace beamwisp::cli
