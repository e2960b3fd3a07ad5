#include "Commands.hpp"
#include "JobHold.hpp"
#include "JobSignals.hpp"
#include "Output.hpp"
#include "Spawning.hpp"

#include "BeamwispKit/Automation/WaitStatus.hpp"
#include "Foundation/PathText.hpp"
#include "Linux/Loop/PollLoop.hpp"
#include "Linux/Processes/PIDExitWatcher.hpp"

#include <cerrno>
#include <chrono>
#include <optional>
#include <system_error>

namespace beamwisp::cli {
namespace {

// What a shell reports for a command it could not start: 127 when there is no such program,
// 126 when it is there but cannot be run.
int startFailure(const std::string& program, int error) {
    printProblem("couldn't run " + program + " (" + std::generic_category().message(error) + ").");
    return error == ENOENT ? 127 : 126;
}

}  // namespace

// Stays awake while the command runs and exits with its exit code. Interrupts and terminations that
// another process sends are passed on to the command; the terminal's own reach it directly.
int run(const CLICommand::Run& command) {
    PollLoop loop;
    std::optional<pid_t> child;
    JobSignals signals(loop, [&child](const signalfd_siginfo& info) {
        if (child && JobSignals::sentByProcess(info)) ::kill(*child, static_cast<int>(info.ssi_signo));
    });
    const std::string& program = command.arguments.front();
    JobHold hold(loop, command.label.value_or(PathText::lastPathComponent(program)), command.display);
    hold.begin();
    const auto started = spawn(command.arguments, signals.previousMask());
    if (!started) return startFailure(program, started.error());
    child = *started;
    std::optional<int> status;
    PIDExitWatcher watcher(loop);
    // A child that has exited stays until it is waited for, so the watch cannot miss it.
    if (!watcher.watch(*child, [&] { status = waitFor(*child); })) status = waitFor(*child);
    while (!status) loop.runOnce(std::chrono::hours(1));
    hold.end();
    return *status == -1 ? 1 : WaitStatus::exitCode(*status);
}

}  // namespace beamwisp::cli
