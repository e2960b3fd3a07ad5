#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

// Reduces matched agent processes to one per session and finds the processes below a session.
// Parent maps may be inconsistent or hold cycles; the walks end at a cycle.
namespace beamwisp::AgentTree {

using ProcessID = std::int32_t;
using ParentMap = std::unordered_map<ProcessID, ProcessID>;   // process id to parent process id
using MatchMap = std::unordered_map<ProcessID, std::string>;  // process id to the agent id it matched

// The matched processes with no ancestor matched to the same agent, ascending. The walk up goes
// through ancestors that matched nothing or another agent, so an agent started by a different
// agent is a session of its own; it stops at a parent below 2 (the kernel and init) or a cycle.
std::vector<ProcessID> roots(const MatchMap& matches, const ParentMap& parents);

// Every process below `process`. A process that is its own parent is nobody's child; the given
// process itself is in the result only when the parent map leads back to it through a cycle.
std::set<ProcessID> descendants(ProcessID process, const ParentMap& parents);

}  // namespace beamwisp::AgentTree
