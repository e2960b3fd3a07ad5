#pragma once

#include "BeamwispKit/Agents/AgentActivity.hpp"
#include "BeamwispKit/Agents/AgentHookPhase.hpp"
#include "BeamwispKit/Agents/AgentSample.hpp"
#include "Foundation/Date.hpp"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>

namespace beamwisp {

// One running coding agent: the root process of one agent tree. Made only by the activity
// tracker, which also keeps the bookkeeping of the last sample. Identified by id(); compared and
// hashed over every field, the bookkeeping included.
class AgentSession {
public:
    std::int32_t pid;     // the agent's root process; the session's key in the tracker
    std::string agentID;  // catalogue id
    std::optional<std::string> cwd;
    Date firstSeen;
    std::optional<Date> lastActive;  // the last moment the session was known to be active
    AgentActivity activity;
    std::optional<AgentHookPhase> hookPhase;  // of the last hook event applied
    std::optional<Date> hookAt;               // when that phase began
    std::optional<std::string> hookDetail;    // of the last needs-input event
    int turnsFinished = 0;

    // "agent." and the pid in decimal; also the id of the session's keep-awake holder.
    std::string id() const;
    // The catalogue's display name, or the agent id when the catalogue has no such entry.
    std::string agentName() const;
    // The last piece of the working folder; absent without one, and for "/".
    std::optional<std::string> folderName() const;
    // "Codex · api-server · needs you": name, folder when known, activity word.
    std::string liveLine() const;
    // Whether any hook event has reached the session.
    bool isConnected() const { return hookPhase.has_value(); }

    friend bool operator==(const AgentSession&, const AgentSession&) = default;

private:
    friend class AgentActivityTracker;
    friend struct std::hash<AgentSession>;

    // A session first seen in `sample` at `now`: waiting, since a rate needs two samples.
    AgentSession(const AgentSample& sample, Date now);

    Date m_lastSampleAt;  // for an ended session, when it ended
    double m_lastCPU;     // the sample's cpuSeconds at m_lastSampleAt
    std::set<std::int32_t> m_lastDescendants;
    std::optional<Date> m_lastOutput;  // the latest terminal output seen
};

}  // namespace beamwisp

template <>
struct std::hash<beamwisp::AgentSession> {
    std::size_t operator()(const beamwisp::AgentSession& session) const noexcept;
};
