#include "Commands.hpp"
#include "JobHold.hpp"
#include "JobSignals.hpp"
#include "Output.hpp"

#include "Linux/Loop/PollLoop.hpp"
#include "Linux/Processes/PIDExitWatcher.hpp"

#include <chrono>
#include <optional>

namespace beamwisp::cli {

// Stays awake until the process exits and then exits 0. An interrupt or termination ends the wait
// early, lets the hold go and exits as a shell reports that signal (130, 143).
int wait(const CLICommand::Wait& command) {
    PollLoop loop;
    std::optional<int> exitCode;
    JobSignals signals(
        loop, [&exitCode](const signalfd_siginfo& info) { exitCode = 128 + static_cast<int>(info.ssi_signo); });
    PIDExitWatcher watcher(loop);
    // Watched before the hold begins, so an exit while the application is being asked is not missed.
    if (!watcher.watch(command.pid, [&exitCode] { exitCode = 0; })) {
        printProblem("process " + std::to_string(command.pid) + " isn't running.");
        return exitRefused;
    }
    JobHold hold(loop, command.label.value_or("Process " + std::to_string(command.pid)), std::nullopt);
    hold.begin();
    while (!exitCode) loop.runOnce(std::chrono::hours(1));
    hold.end();
    return *exitCode;
}

}  // namespace beamwisp::cli
