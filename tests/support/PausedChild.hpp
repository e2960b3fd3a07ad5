#pragma once

#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

namespace beamwisp::test {

// A child process that only waits until it is ended; ended and reaped by its pid when this goes.
class PausedChild {
public:
    PausedChild() {
        m_pid = ::fork();
        if (m_pid < 0) throw std::runtime_error("fork failed");
        if (m_pid == 0) {
            ::pause();
            ::_exit(0);
        }
    }
    ~PausedChild() {
        kill();
        reap();
    }
    PausedChild(const PausedChild&) = delete;
    PausedChild& operator=(const PausedChild&) = delete;

    // The pid it had, also after it has been reaped.
    pid_t pid() const { return m_pid; }
    bool alive() const { return !m_reaped && ::kill(m_pid, 0) == 0; }
    // Ends it; it stays a zombie until reaped. Never signals a pid of 0 or below, which would
    // reach a process group or every process.
    void kill() const {
        if (m_pid > 0 && !m_reaped) ::kill(m_pid, SIGKILL);
    }
    void reap() {
        if (m_pid > 0 && !m_reaped) ::waitpid(m_pid, nullptr, 0);
        m_reaped = true;
    }
    void end() {
        kill();
        reap();
    }

private:
    pid_t m_pid = -1;
    bool m_reaped = false;
};

}  // namespace beamwisp::test
