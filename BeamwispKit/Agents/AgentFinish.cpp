/*
 * Compares two readings of a session: a higher turn count decides first, and its ending is looked
 * at after that.
 */
#include "BeamwispKit/Agents/AgentFinish.hpp"

namespace beamwisp::AgentFinish {

bool finished(const AgentSession* old, const AgentSession& current) {
    if (!old) return false;
    if (old->turnsFinished < current.turnsFinished) return true;
    return current.activity == AgentActivity::ended && old->activity != AgentActivity::ended &&
           old->lastActive.has_value() && !old->hookPhase.has_value();
}

}  // namespace beamwisp::AgentFinish
