/*
 * Starts hook commands as child processes and follows each through callbacks of the event loop
 * until it is over. A run is over once two things have happened, in either order: its process is
 * reaped and its pipe is closed on this side. The callbacks that can bring either about end in
 * finishIfOver(), which takes the run out of the map, logs it and calls its completion. The timers
 * only push a slow run towards that point.
 */
#include "Beamwisp/Services/Sessions/EndActionRunner.hpp"

#include "BeamwispKit/Alerts/SessionEndRule.hpp"
#include "Foundation/Text.hpp"
#include "Foundation/UserContext.hpp"
#include "Linux/Processes/ChildProcess.hpp"

#include <poll.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>

extern char** environ;

namespace beamwisp {

namespace {

// One read's worth; a turn of the loop reads at most readsPerTurn of them, so a hook that floods
// its output cannot starve the rest of the program.
constexpr std::size_t chunkSize = 64 * 1024;
constexpr int readsPerTurn = 16;

// Works on raw bytes before decoding. These are all ASCII, and no byte of a longer UTF-8 sequence
// has such a value, so a chunk that begins in the middle of a character does no harm.
bool isLeadingSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// Invalid UTF-8 reads as U+FFFD.
std::string decoded(std::string_view bytes) { return Text::utf8(Text::codePoints(bytes)); }

// The output as the log shows it, looking at no more of it than the cut needs: a head with more
// characters than are logged, once trimmed, gives the same first characters as the whole output.
// The head never ends inside a UTF-8 sequence; only its last character may be split.
std::string loggableOutput(std::string_view bytes) {
    // Runs at most five times for a hook's output: the window goes from 64 KiB to 1 MiB, which is
    // all that is ever kept.
    for (std::size_t window = 64 * 1024;; window *= 2) {
        // Also keeps bytes[end] below within range, as the window is smaller than the output from
        // here on.
        if (window >= bytes.size()) return SessionEndRule::loggable(decoded(bytes));
        // Steps back over continuation bytes, three at most since a sequence has no more than four
        // bytes. If a three-byte character starts at 65535, end moves from 65536 to 65535 and the
        // whole character is left for the next window.
        std::size_t end = window;
        while (end > 0 && (static_cast<unsigned char>(bytes[end]) & 0xC0) == 0x80 && window - end < 3) --end;
        const std::string head = Text::trimmingWhitespaceAndNewlines(decoded(bytes.substr(0, end)));
        // The one extra character makes up for a last one that may be split: with a limit of 10
        // the head needs 12, so 11 sure ones remain and the text still counts as too long.
        if (Text::characterCount(head) > SessionEndRule::maxLoggedOutput + 1) return SessionEndRule::loggable(head);
    }
}

// The label is logged as public text, so it names a shortcut but leaves out the text of a shell
// command.
std::string label(EndHook kind, const std::string& value) {
    if (kind == EndHook::shortcut) return "Shortcut \u201C" + value + "\u201D";
    return "Shell command";
}

}  // namespace

// One hook from its start to its completion. The loop's callbacks hold a reference to it, so it
// must stay at one address: the map owns it through a pointer and it is never copied or moved.
struct EndActionRunner::Run {
    Run(std::string label, ChildProcess process, Completion completion)
        : label(std::move(label)),
          process(std::move(process)),
          completion(std::move(completion)) {}

    std::string label;
    ChildProcess process;
    Completion completion;
    // Raw bytes, decoded only when the run is over.
    std::string output;
    bool pipeOpen = true;
    bool timedOut = false;
    // The watches and timers are declared after the process so that they are destroyed before it,
    // while its descriptors are still there.
    std::unique_ptr<EventLoop::Watch> outputWatch;
    std::unique_ptr<EventLoop::Watch> exitWatch;
    std::unique_ptr<EventLoop::Timer> timeout;
    std::unique_ptr<EventLoop::Timer> escalation;
    std::unique_ptr<EventLoop::Timer> pipeDeadline;
};

EndActionRunner::EndActionRunner(EventLoop& loop, BuiltInEndActions& actions, Timings timings)
    : m_loop(loop),
      m_actions(actions),
      m_timings(timings) {}

// Defined here because destroying m_runs needs the whole of Run, which the header only declares.
EndActionRunner::~EndActionRunner() = default;

void EndActionRunner::run(const AlertSettings& settings, const std::string& reason) {
    const auto hook = settings.activeHook();
    if (!hook) {
        performBuiltIn(settings.endAction);
        return;
    }
    if (settings.endAction == EndAction::sleep) {
        // The computer sleeps only once the hook is over, however it ended.
        runHook(hook->kind, hook->value, reason, std::nullopt, [this] { performBuiltIn(EndAction::sleep); });
        return;
    }
    // With `none` this does nothing and the hook runs alone.
    performBuiltIn(settings.endAction);
    runHook(hook->kind, hook->value, reason);
}

void EndActionRunner::performBuiltIn(EndAction action) {
    if (action == EndAction::none) return;
    m_actions.perform(action);
    m_log.info("End action: {}", {LogValue::publicText(action.rawValue())});
}

void EndActionRunner::runHook(EndHook kind, const std::string& value, const std::string& reason,
                              std::optional<Environment> environment, Completion completion) {
    // Calling an empty std::function throws, so a missing completion becomes one that does
    // nothing.
    if (!completion) completion = [] {};
    if (kind == EndHook::none) {
        completion();
        return;
    }
    ChildProcess::Launch launch;
    if (kind == EndHook::shortcut) {
        launch.executable = shortcutsPath;
        launch.arguments = {"run", value};
    } else {
        // A login shell reads the user's login files first, so the command finds what they set up,
        // such as PATH.
        launch.executable = shellPath;
        launch.arguments = {"-l", "-c", value};
    }
    // An environment that is given but empty is used as it is; only a missing one is replaced by
    // that of the reason.
    launch.environment =
        ChildProcess::environment(environ, environment ? *environment : SessionEndRule::environment(reason));
    launch.workingFolder = UserContext::current().homeFolder();
    launch.captureOutput = true;

    const std::string name = label(kind, value);
    auto process = ChildProcess::spawn(launch);
    if (!process) {
        m_log.error("{} couldn't start: {}",
                    {LogValue::publicText(name), LogValue::publicText(process.error().what())});
        // A hook that cannot start counts as over, or run() would never get to the sleep that
        // waits for it.
        completion();
        return;
    }
    m_log.info("{} started ({})", {LogValue::publicText(name), LogValue::privateText(reason)});

    const std::uint64_t id = m_nextRun++;
    auto owned = std::make_unique<Run>(name, std::move(*process), std::move(completion));
    Run& run = *owned;
    m_runs.emplace(id, std::move(owned));
    // finishIfOver() comes last and takes the id, since it may destroy the run.
    run.outputWatch = m_loop.watch(run.process.output(), POLLIN, [this, id, &run](short) {
        readOutput(run);
        finishIfOver(id);
    });
    // A pidfd becomes readable when its process ends, so no SIGCHLD handler is needed.
    run.exitWatch = m_loop.watch(run.process.pidfd(), POLLIN, [this, id, &run](short) {
        exited(run);
        finishIfOver(id);
    });
    run.timeout = m_loop.timer([this, &run] { timedOut(run); });
    run.timeout->arm(MonotonicClock::now() + m_timings.timeout);
    // This timer and the next are only made here. timedOut() arms the first, exited() or
    // escalate() the second.
    run.escalation = m_loop.timer([this, &run] { escalate(run); });
    run.pipeDeadline = m_loop.timer([this, id, &run] {
        stopWaitingForOutput(run);
        finishIfOver(id);
    });
}

void EndActionRunner::readOutput(Run& run) {
    std::array<char, chunkSize> buffer;
    for (int i = 0; i < readsPerTurn; ++i) {
        const ssize_t count = ::read(run.process.output(), buffer.data(), buffer.size());
        if (count < 0 && errno == EINTR) continue;
        // The pipe is empty for now but still open.
        if (count < 0 && errno == EAGAIN) return;
        // Zero means that every writer has closed the pipe. Any other error is treated the same,
        // so that it cannot keep the run waiting.
        if (count <= 0) {
            stopWaitingForOutput(run);
            return;
        }
        std::string_view chunk(buffer.data(), static_cast<std::size_t>(count));
        // A chunk of nothing but white space leaves the output empty, so the skipping goes on in
        // the next one.
        if (run.output.empty()) {
            std::size_t skipped = 0;
            while (skipped < chunk.size() && isLeadingSpace(chunk[skipped])) ++skipped;
            chunk.remove_prefix(skipped);
        }
        // With 1,048,000 bytes kept the room is 576, and only the first 576 bytes of the chunk are
        // added. At zero room the reading still goes on, or the hook would block on a full pipe.
        const std::size_t room = maxKeptOutput - run.output.size();
        run.output.append(chunk.substr(0, room));
    }
}

void EndActionRunner::exited(Run& run) {
    if (!run.process.reap()) return;
    // A pidfd stays readable once its process has ended, so the watch would keep firing.
    run.exitWatch.reset();
    run.timeout->arm(std::nullopt);
    run.escalation->arm(std::nullopt);
    // A child of the hook may still hold the pipe: it gets a little while, not for ever.
    if (run.pipeOpen) run.pipeDeadline->arm(MonotonicClock::now() + m_timings.pipeGrace);
}

// With the default timings SIGTERM comes at 30 s, SIGKILL at 32 s and the end of waiting for the
// pipe at 34 s. If SIGTERM ends the hook at 31 s, exited() calls off the SIGKILL and gives an open
// pipe until 33 s.
void EndActionRunner::timedOut(Run& run) {
    if (run.process.isReaped()) return;
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(m_timings.timeout).count();
    m_log.error("{} timed out after {} s",
                {LogValue::publicText(run.label), LogValue(static_cast<long long>(seconds))});
    run.timedOut = true;
    (void)run.process.signalGroup(SIGTERM);
    run.escalation->arm(MonotonicClock::now() + m_timings.escalation);
}

void EndActionRunner::escalate(Run& run) {
    if (run.process.isReaped()) return;
    (void)run.process.signalGroup(SIGKILL);
    run.pipeDeadline->arm(MonotonicClock::now() + m_timings.pipeGrace);
}

void EndActionRunner::stopWaitingForOutput(Run& run) {
    run.pipeOpen = false;
    // The watch goes before the descriptor is closed, so the loop never watches a number that is
    // closed or used again.
    run.outputWatch.reset();
    run.pipeDeadline->arm(std::nullopt);
    run.process.closeOutput();
}

void EndActionRunner::finishIfOver(std::uint64_t id) {
    const auto found = m_runs.find(id);
    if (found == m_runs.end()) return;
    Run& run = *found->second;
    if (!run.process.isReaped() || run.pipeOpen) return;
    // Everything of the run goes before the report: no timer of it can fire after this.
    const std::unique_ptr<Run> over = std::move(found->second);
    m_runs.erase(found);
    const int status = *over->process.reap();
    const std::string output = loggableOutput(over->output);
    if (output.empty()) {
        m_log.info("{} exited with {}", {LogValue::publicText(over->label), LogValue(status)});
    } else {
        m_log.info("{} exited with {}: {}",
                   {LogValue::publicText(over->label), LogValue(status), LogValue::privateText(output)});
    }
    if (m_reportObserver) m_reportObserver(HookReport{over->label, status, output, over->timedOut});
    // The run has already left m_runs, so the completion may start another hook; `over` keeps the
    // label and the completion itself alive until it returns.
    over->completion();
}

}  // namespace beamwisp
