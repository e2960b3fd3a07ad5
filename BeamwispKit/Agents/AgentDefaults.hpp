#pragma once

#include "Foundation/PropertyList.hpp"

// The agent keys of the user defaults. They are registered by the agent watch when it is made,
// not with the general registration.
namespace beamwisp::BeamwispDefaults {

inline constexpr char agentsEnabled[] = "beamwisp.agents.enabled";           // Boolean
inline constexpr char agentsCooldown[] = "beamwisp.agents.cooldownMinutes";  // integer minutes
inline constexpr char agentsTracking[] = "beamwisp.agents.tracking";      // dictionary: agent id to AgentTracking raw
                                                                          // value; holds no entry for hold
inline constexpr char agentsNotify[] = "beamwisp.agents.notifyNeedsYou";  // Boolean
inline constexpr char agentsRecap[] = "beamwisp.agents.awayRecap";        // Boolean

// The four agent keys with a registered default; the tracking key has none.
PropertyListValue::Dictionary agentRegistration();

}  // namespace beamwisp::BeamwispDefaults
