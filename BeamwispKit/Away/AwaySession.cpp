/*
 * Copies the fields the away tracker needs out of a full agent session, as a snapshot that later
 * changes to the session don't reach.
 */
#include "BeamwispKit/Away/AwaySession.hpp"

#include "BeamwispKit/Agents/AgentSession.hpp"

namespace beamwisp {

AwaySession AwaySession::from(const AgentSession& session) {
    return AwaySession{
        .pid = session.pid,
        .agentName = session.agentName(),
        .folderName = session.folderName(),
        .activity = session.activity,
        .turnsFinished = session.turnsFinished,
    };
}

}  // namespace beamwisp
