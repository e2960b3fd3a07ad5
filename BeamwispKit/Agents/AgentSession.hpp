#pragma once

#include "BeamwispKit/Agents/AgentActivity.hpp"
#include "BeamwispKit/Agents/AgentHookPhase.hpp"
#include "Foundation/Date.hpp"

#include <optional>

namespace beamwisp {

// One tracked session of a coding agent: the readings that tell whether it finished a turn.
struct AgentSession {
    // Grows by one with each turn-done hook event applied to the session.
    long long turnsFinished = 0;
    AgentActivity activity = AgentActivity::working;
    // Absent for a session never seen active.
    std::optional<Date> lastActive;
    // The phase of the last hook event applied; absent while the agent has reported none.
    std::optional<AgentHookPhase> hookPhase;

    friend bool operator==(const AgentSession&, const AgentSession&) = default;
};

}  // namespace beamwisp
