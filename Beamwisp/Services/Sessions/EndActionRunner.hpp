#pragma once

#include "Beamwisp/Services/Sessions/BuiltInEndActions.hpp"
#include "Beamwisp/Services/Sessions/HookRunning.hpp"
#include "BeamwispKit/Alerts/AlertSettings.hpp"
#include "BeamwispKit/Alerts/EndHook.hpp"
#include "Foundation/Log.hpp"
#include "Linux/Loop/EventLoop.hpp"

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace beamwisp {

// How long a hook may run, and how long each step after its time-out waits.
struct HookTimings {
    std::chrono::milliseconds timeout{30'000};
    std::chrono::milliseconds escalation{2'000};
    std::chrono::milliseconds pipeGrace{2'000};
};

// Carries out what the user chose to happen when a session ends (a built-in action and a hook
// command), and runs the user's commands for events. A hook runs in a process group of its own
// in the user's home folder, with input from /dev/null and both outputs in one pipe, with the
// program's environment and the hook's variables set over it; its output and exit status are
// logged under "end-actions" (the output and the reason as private values).
//
// A hook gets `HookTimings::timeout`; then its process group is sent SIGTERM, `escalation` later
// SIGKILL, and `pipeGrace` after that nothing more is waited for from the pipe, so a hook that
// ignores SIGTERM or leaves a child holding its output never holds up the completion. A hook that
// exits in time still gets `pipeGrace` for a child of its that keeps the pipe open. At most
// `maxKeptOutput` bytes of output are kept once leading white space is skipped; the rest is read
// and dropped. Main thread only: everything runs on the loop.
class EndActionRunner final : public HookRunning {
public:
    using Timings = HookTimings;
    static constexpr std::size_t maxKeptOutput = 1 << 20;
    static constexpr const char* shellPath = "/bin/zsh";
    static constexpr const char* shortcutsPath = "/usr/bin/shortcuts";

    // `loop` and `actions` must outlive the runner. A runner that goes leaves its hooks running
    // and calls none of their completions.
    EndActionRunner(EventLoop& loop, BuiltInEndActions& actions, Timings timings = {});
    ~EndActionRunner() override;
    EndActionRunner(const EndActionRunner&) = delete;
    EndActionRunner& operator=(const EndActionRunner&) = delete;

    // The session-end action and hook: without a hook the action alone; with `sleep` the hook
    // first and the sleep once it is over; with any other action both side by side.
    void run(const AlertSettings& settings, const std::string& reason);
    // One built-in action at once; `none` does nothing and logs nothing.
    void performBuiltIn(EndAction action);
    // Starts one hook; `completion` runs once it is over (at once for `none` and for a hook that
    // could not start). Without an environment the session-end one of `reason` is used.
    void runHook(EndHook kind, const std::string& value, const std::string& reason,
                 std::optional<Environment> environment = std::nullopt, Completion completion = {}) override;

    // What the log says of a hook that is over, with the private values in the clear.
    struct HookReport {
        std::string label;
        int status = 0;      // the exit code, or the signal that ended it
        std::string output;  // decoded, trimmed and cut as logged
        bool timedOut = false;
    };
    // Told of each hook that is over, just before its completion runs; for tests.
    void setReportObserver(std::function<void(const HookReport&)> observer) { m_reportObserver = std::move(observer); }

    // Hooks started and not yet over.
    std::size_t runningHooks() const { return m_runs.size(); }

private:
    struct Run;
    void readOutput(Run& run);
    void exited(Run& run);
    void timedOut(Run& run);
    void escalate(Run& run);
    void stopWaitingForOutput(Run& run);
    void finishIfOver(std::uint64_t id);

    EventLoop& m_loop;
    BuiltInEndActions& m_actions;
    Timings m_timings;
    Logger m_log{"end-actions"};
    std::uint64_t m_nextRun = 0;
    std::map<std::uint64_t, std::unique_ptr<Run>> m_runs;
    std::function<void(const HookReport&)> m_reportObserver;
};

}  // namespace beamwisp
