#pragma once

#include "BeamwispKit/Agents/AgentSession.hpp"

#include <vector>

namespace beamwisp {

// The agent sessions as the agent watch tracks them now. Main thread only.
class AgentSessionList {
public:
    virtual ~AgentSessionList() = default;
    virtual const std::vector<AgentSession>& sessions() const = 0;
};

}  // namespace beamwisp
