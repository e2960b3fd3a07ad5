#pragma once

#include "BeamwispKit/Away/AwaySession.hpp"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace beamwisp {

// Between the pieces of the away recap's texts: a middle dot with a space either side.
inline constexpr std::string_view awayTextSeparator = " \u00B7 ";

// What one agent session did while the user was away. Identified by `id`; compared and hashed
// over all fields.
struct AwayAgentRun {
    std::string id;  // "agent.<pid>", the key of the session's keep-awake holder
    std::string agentName;
    std::optional<std::string> folder;
    long long turnsFinished = 0;                      // during the absence
    long long timesNeededYou = 0;                     // how often it started needing the user during the absence
    bool worked = false;                              // seen working during the absence
    AgentActivity activity = AgentActivity::working;  // when last observed

    // "Codex", or "Codex · api-server" with a folder.
    std::string title() const;
    // "2 turns finished · needed you once · waiting"; the count of needs is left out while the
    // session needs the user right now.
    std::string detail() const;

    friend bool operator==(const AwayAgentRun&, const AwayAgentRun&) = default;
};

}  // namespace beamwisp

template <>
struct std::hash<beamwisp::AwayAgentRun> {
    std::size_t operator()(const beamwisp::AwayAgentRun& run) const noexcept;
};
