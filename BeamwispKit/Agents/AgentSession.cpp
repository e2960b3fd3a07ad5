/*
 * Starts a session from its first process sample and builds the texts that show it to the user.
 * The live line joins agent name, folder and activity word, leaving the folder out when there is
 * none.
 */
#include "BeamwispKit/Agents/AgentSession.hpp"

#include "BeamwispKit/Agents/AgentKind.hpp"
#include "BeamwispKit/Agents/CharacterText.hpp"
#include "BeamwispKit/Support/HashCombine.hpp"

namespace beamwisp {

// CPU time is cumulative, so a first sample shows no change yet: the session begins as waiting and
// keeps these readings as its starting point.
AgentSession::AgentSession(const AgentSample& sample, Date now)
    : pid(sample.pid),
      agentID(sample.agentID),
      cwd(sample.cwd),
      firstSeen(now),
      activity(AgentActivity::waiting),
      m_lastSampleAt(now),
      m_lastCPU(sample.cpuSeconds),
      m_lastDescendants(sample.descendants),
      m_lastOutput(sample.outputDate) {}

std::string AgentSession::id() const { return "agent." + std::to_string(pid); }

// An id that is not in the catalogue is shown as it is.
std::string AgentSession::agentName() const {
    const auto kind = AgentKind::named(agentID);
    return kind ? kind->name : agentID;
}

std::optional<std::string> AgentSession::folderName() const {
    if (!cwd || *cwd == "/") return std::nullopt;
    return lastPathPiece(*cwd);
}

// For agent "claude" in "/work/site" the line starts "Claude Code · site · "; in "/" it starts
// "Claude Code · ".
std::string AgentSession::liveLine() const {
    std::string line = agentName();
    if (const auto folder = folderName()) line += " · " + *folder;
    return line + " · " + std::string(activity.word());
}

}  // namespace beamwisp

std::size_t std::hash<beamwisp::AgentSession>::operator()(const beamwisp::AgentSession& session) const noexcept {
    return beamwisp::combinedHash(session.pid, session.agentID, session.cwd, session.firstSeen, session.lastActive,
                                  session.activity, session.hookPhase, session.hookAt, session.hookDetail,
                                  session.turnsFinished, session.m_lastSampleAt, session.m_lastCPU,
                                  session.m_lastDescendants, session.m_lastOutput);
}
