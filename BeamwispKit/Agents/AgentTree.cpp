/*
 * Works on a snapshot of process-to-parent links. `roots` walks upwards from a matched process to
 * see whether the same agent already runs above it; `descendants` inverts the links and walks
 * downwards. Both remember visited processes, so inconsistent links cannot trap them.
 */
#include "BeamwispKit/Agents/AgentTree.hpp"

#include <optional>
#include <unordered_set>

namespace beamwisp::AgentTree {
namespace {

std::optional<ProcessID> parentOf(ProcessID process, const ParentMap& parents) {
    const auto found = parents.find(process);
    if (found == parents.end()) return std::nullopt;
    return found->second;
}

const std::string* agentOf(ProcessID process, const MatchMap& matches) {
    const auto found = matches.find(process);
    return found == matches.end() ? nullptr : &found->second;
}

// With claude 50 under a shell 40 under claude 30, only 30 is a root; were 30 codex, both 30 and
// 50 would be.
bool isRoot(ProcessID process, const std::string& agentID, const MatchMap& matches, const ParentMap& parents) {
    std::unordered_set<ProcessID> visited = {process};
    for (auto ancestor = parentOf(process, parents); ancestor && *ancestor >= 2;
         ancestor = parentOf(*ancestor, parents)) {
        if (!visited.insert(*ancestor).second) return true;
        const std::string* ancestorAgent = agentOf(*ancestor, matches);
        if (ancestorAgent && *ancestorAgent == agentID) return false;
    }
    return true;
}

}  // namespace

std::vector<ProcessID> roots(const MatchMap& matches, const ParentMap& parents) {
    // The ordered set yields ascending ids, whereas the match map has no defined order.
    std::set<ProcessID> result;
    for (const auto& [process, agentID] : matches) {
        if (isRoot(process, agentID, matches, parents)) result.insert(process);
    }
    return {result.begin(), result.end()};
}

std::set<ProcessID> descendants(ProcessID process, const ParentMap& parents) {
    std::unordered_map<ProcessID, std::vector<ProcessID>> children;
    for (const auto& [child, parent] : parents) {
        if (child != parent) children[parent].push_back(child);
    }
    std::set<ProcessID> result;
    std::vector<ProcessID> stack = children[process];
    while (!stack.empty()) {
        const ProcessID next = stack.back();
        stack.pop_back();
        // A process seen before is not expanded again; without this a cycle would refill the stack
        // forever.
        if (!result.insert(next).second) continue;
        const auto& below = children[next];
        stack.insert(stack.end(), below.begin(), below.end());
    }
    return result;
}

}  // namespace beamwisp::AgentTree
