#pragma once

#include "BeamwispKit/Agents/AgentKind.hpp"

#include <cstddef>
#include <string>
#include <vector>

namespace beamwisp::test {

// `piece` written `count` times, for texts longer than a limit.
inline std::string repeated(const std::string& piece, std::size_t count) {
    std::string text;
    for (std::size_t i = 0; i < count; ++i) text += piece;
    return text;
}

// The ids of catalogue entries, in their order.
inline std::vector<std::string> ids(const std::vector<AgentKind>& kinds) {
    std::vector<std::string> result;
    for (const AgentKind& kind : kinds) result.push_back(kind.id);
    return result;
}

}  // namespace beamwisp::test
