#pragma once

#include "BeamwispKit/Agents/AgentSession.hpp"

// When an agent session has finished a turn, from two readings of it.
namespace beamwisp::AgentFinish {

// True when the count of finished turns grew since `old`, or when the session has just ended
// after being active without ever reporting through a hook (a session that reports through
// hooks says so itself with turn-done events). Without an earlier reading (nullptr), false.
bool finished(const AgentSession* old, const AgentSession& current);

}  // namespace beamwisp::AgentFinish
