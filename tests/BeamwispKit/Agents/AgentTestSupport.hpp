#pragma once

#include "BeamwispKit/Agents/AgentKind.hpp"
#include "support/Strings.hpp"

#include <string>
#include <vector>

namespace beamwisp::test {

// The ids of catalogue entries, in their order.
inline std::vector<std::string> ids(const std::vector<AgentKind>& kinds) {
    std::vector<std::string> result;
    for (const AgentKind& kind : kinds) result.push_back(kind.id);
    return result;
}

}  // namespace beamwisp::test
