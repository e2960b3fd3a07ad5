#pragma once

#include <array>

namespace beamwisp {

// The user's choices for coding agents.
struct AgentSettings {
    // The agent cool-downs offered, in minutes.
    static constexpr std::array<long long, 3> cooldownChoices = {2, 5, 15};
    static constexpr long long defaultCooldown = 5;
};

}  // namespace beamwisp

// The agent keys of the user defaults.
namespace beamwisp::BeamwispDefaults {

inline constexpr char agentsEnabled[] = "beamwisp.agents.enabled";           // Boolean, registered false
inline constexpr char agentsCooldown[] = "beamwisp.agents.cooldownMinutes";  // integer minutes, registered 5
inline constexpr char agentsTracking[] = "beamwisp.agents.tracking";         // map agent id → AgentTracking raw text
inline constexpr char agentsNotify[] = "beamwisp.agents.notifyNeedsYou";     // Boolean, registered false
inline constexpr char agentsRecap[] = "beamwisp.agents.awayRecap";           // Boolean, registered true

}  // namespace beamwisp::BeamwispDefaults
