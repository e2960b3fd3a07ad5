#include "Linux/Processes/LoginShell.hpp"

#include "Linux/Processes/ChildProcess.hpp"

#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

namespace beamwisp::LoginShell {

namespace {

using Clock = std::chrono::steady_clock;

int millisecondsUntil(Clock::time_point end) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

// Reads what the pipe holds now; false once it has reached its end (or failed).
bool drain(int fd, std::string& into) {
    char buffer[4096];
    for (;;) {
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count > 0) {
            into.append(buffer, static_cast<std::size_t>(count));
            continue;
        }
        if (count < 0 && errno == EINTR) continue;
        return count < 0 && errno == EAGAIN;
    }
}

// Waits until the program has exited or `end` has come; true when it has exited.
bool awaitExit(const ChildProcess& child, Clock::time_point end) {
    for (;;) {
        pollfd exited{child.pidfd(), POLLIN, 0};
        const int ready = ::poll(&exited, 1, millisecondsUntil(end));
        if (ready > 0) return true;
        if (ready == 0 || errno != EINTR) return false;
    }
}

}  // namespace

std::optional<std::string> output(const Run& run) {
    auto spawned = ChildProcess::spawn(ChildProcess::Launch{
        .executable = run.shell,
        .arguments = run.arguments,
        .environment = run.environment,
        .workingFolder = {},
        .captureOutput = true,
        .discardErrors = true,
        .newSession = true,
    });
    if (!spawned) return std::nullopt;
    ChildProcess& child = *spawned;
    const auto end = Clock::now() + run.deadline;
    std::string text;
    bool open = true;
    while (open) {
        pollfd readable{child.output(), POLLIN, 0};
        const int ready = ::poll(&readable, 1, millisecondsUntil(end));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) break;  // the deadline
        open = drain(child.output(), text);
    }
    const bool finished = !open && awaitExit(child, end);
    if (!finished) {
        // Whatever the shell started goes with it: a job that held the pipe would otherwise
        // outlive the probe.
        (void)child.signalGroup(SIGTERM);
        if (!awaitExit(child, Clock::now() + run.grace)) (void)child.signalGroup(SIGKILL);
    }
    child.closeOutput();
    awaitExit(child, Clock::now() + std::chrono::hours(1));
    child.reap();
    return text;
}

}  // namespace beamwisp::LoginShell
