#pragma once

#include "BeamwispKit/Agents/AgentActivity.hpp"

#include <cstdint>
#include <optional>
#include <string>

namespace beamwisp {

class AgentSession;

// The part of one tracked agent session that the away tracker reads. Made from the agent model's
// session by `from`, so the tracker follows exactly what the session table holds.
struct AwaySession {
    std::int32_t pid = 0;
    // The catalogue's display name of the agent tool, or the agent's id when the catalogue has none.
    std::string agentName;
    // The last component of the session's working folder, when it has one.
    std::optional<std::string> folderName;
    AgentActivity activity = AgentActivity::working;
    long long turnsFinished = 0;  // turns finished so far in this session

    static AwaySession from(const AgentSession& session);

    friend bool operator==(const AwaySession&, const AwaySession&) = default;
};

}  // namespace beamwisp
