#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace beamwisp {

// What an agent session is doing when the away tracker observes it.
enum class AwayActivity { working, waiting, needsInput, ended };

// The part of one tracked agent session that the away tracker reads; the agent services fill it
// from their session table.
struct AwaySession {
    std::int32_t pid = 0;
    // The catalogue's display name of the agent tool, or the agent's id when the catalogue has none.
    std::string agentName;
    // The last component of the session's working folder, when it has one.
    std::optional<std::string> folderName;
    AwayActivity activity = AwayActivity::working;
    long long turnsFinished = 0;  // turns finished so far in this session

    friend bool operator==(const AwaySession&, const AwaySession&) = default;
};

}  // namespace beamwisp
