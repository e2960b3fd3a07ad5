#pragma once

#include "BeamwispKit/Agents/AgentHookEvent.hpp"
#include "BeamwispKit/Agents/AgentSample.hpp"
#include "BeamwispKit/Agents/AgentSession.hpp"
#include "BeamwispKit/Agents/AgentSettings.hpp"
#include "BeamwispKit/KeepAwake/Holder.hpp"
#include "Foundation/Date.hpp"

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace beamwisp {

// The table of agent sessions, fed by process samples and hook events, and what follows from
// it: each session's activity, who needs the user, how soon to sample again, and the agent
// holders. A plain value without clock or timers; its owner serialises all calls.
//
// Two cool-downs take part and stay apart: `cooldown` here sets how long a needs-input report
// holds (needsInputHold), while holders() expire by the cool-down of the settings passed to it.
// The owner sets `cooldown` from the same settings.
class AgentActivityTracker {
public:
    static constexpr std::size_t maxPending = 32;
    static constexpr double livePollInterval = 5;  // seconds, while any session is not ended
    static constexpr double idlePollInterval = 15;

    double cpuThreshold = 0.03;     // processor seconds per second at which a session works
    double outputCPUFloor = 0.005;  // the lower rate that suffices with new terminal output
    double endedRetention = 900;    // seconds an ended session stays in the table
    double cooldown = 300;          // seconds, the user's agent cool-down
    double hookStickiness = 60;     // seconds a working, turn-done or session-end report holds
    double pendingRetention = 60;   // seconds an unmatched hook event waits for its session

    // Seconds a needs-input report holds while the child processes stay the same.
    double needsInputHold() const { return cooldown * 3; }

    const std::map<std::int32_t, AgentSession>& sessions() const { return m_sessions; }
    // Unmatched hook events, oldest first; never more than maxPending.
    const std::vector<AgentHookEvent>& pending() const { return m_pending; }

    // One sampling pass (at most one sample per process id): updates or starts the sampled
    // sessions, ends the others and removes those ended more than endedRetention ago, then
    // retries the pending events.
    void update(const std::vector<AgentSample>& samples, Date now);

    // The live session of the event's agent that it belongs to: the first of its pids that is
    // such a session, else the only one with its cwd, else the only one at all.
    std::optional<std::int32_t> match(const AgentHookEvent& event) const;
    // Applies the event to its session and gives the pid; otherwise keeps it pending (dropping
    // those more than pendingRetention older than it, and the oldest beyond maxPending).
    std::optional<std::int32_t> apply(const AgentHookEvent& event);

    double pollInterval() const;
    // Every session: live ones before ended ones, each group by first sighting, then by pid.
    std::vector<AgentSession> list() const;
    // The sessions that need the user, the oldest request first (then by pid).
    std::vector<AgentSession> needingInput() const;
    // The keep-awake holders, in the order of list(); none while agents are switched off.
    std::vector<Holder> holders(const AgentSettings& settings, Date now) const;

    // "Claude Code working in api-server", "Aider needs you".
    static std::string label(const AgentSession& session);

private:
    void sample(AgentSession& session, const AgentSample& sample, Date now) const;
    void retryPending(Date now);
    void applyTo(const AgentHookEvent& event, std::int32_t pid);
    static std::optional<Holder> holder(const AgentSession& session, const AgentSettings& settings, Date now);

    std::map<std::int32_t, AgentSession> m_sessions;
    std::vector<AgentHookEvent> m_pending;
};

}  // namespace beamwisp
