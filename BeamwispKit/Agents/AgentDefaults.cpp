/*
 * Gives the starting values of the agent settings: agents and notifications off, the away recap
 * on, the cool-down from AgentSettings.
 */
#include "BeamwispKit/Agents/AgentDefaults.hpp"

#include "BeamwispKit/Agents/AgentSettings.hpp"

namespace beamwisp::BeamwispDefaults {

PropertyListValue::Dictionary agentRegistration() {
    return {
        {agentsEnabled, false},
        {agentsCooldown, AgentSettings::defaultCooldown},
        {agentsNotify, false},
        {agentsRecap, true},
    };
}

}  // namespace beamwisp::BeamwispDefaults
