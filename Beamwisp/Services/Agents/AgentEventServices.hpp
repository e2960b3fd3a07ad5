#pragma once

#include "BeamwispKit/Agents/AgentHookEvent.hpp"

#include <string>

namespace beamwisp {

// What the agent services take from the control socket's agent events: a usage-limit notice for
// the scheduled runs, and the hook event for the agent watch. Main thread only.
class AgentEventServices {
public:
    virtual ~AgentEventServices() = default;

    // A run shortly before the agent's limit resets, when the notice names a reset time.
    virtual void addUsageLimitRun(const std::string& message) = 0;
    // Applied to the agent sessions; nothing while agent tracking is off or the agent is ignored.
    virtual void handle(const AgentHookEvent& event) = 0;
};

}  // namespace beamwisp
