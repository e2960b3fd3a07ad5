/*
 * Builds the title and the detail line for one agent run. The detail gathers finished turns, times
 * needed and current state in that order, skips the first two when they have nothing to tell, and
 * joins the rest with the shared separator.
 */
#include "BeamwispKit/Away/AwayAgentRun.hpp"

#include "BeamwispKit/Support/HashCombine.hpp"
#include "BeamwispKit/Support/Joining.hpp"

#include <string_view>
#include <vector>

namespace beamwisp {
namespace {

std::string_view stateWord(AgentActivity activity) {
    switch (activity) {
    case AgentActivity::working: return "working";
    case AgentActivity::waiting: return "waiting";
    case AgentActivity::needsInput: return "needs you now";
    case AgentActivity::ended: return "finished";
    }
    return {};
}

// A finished turn outranks mere work: "worked" appears only while the count is below 1.
std::optional<std::string> turnsPiece(long long turnsFinished, bool worked) {
    if (turnsFinished >= 2) return std::to_string(turnsFinished) + " turns finished";
    if (turnsFinished == 1) return "1 turn finished";
    if (worked) return "worked";
    return std::nullopt;
}

}  // namespace

std::string AwayAgentRun::title() const {
    if (!folder) return agentName;
    return agentName + std::string(awayTextSeparator) + *folder;
}

std::string AwayAgentRun::detail() const {
    std::vector<std::string> pieces;
    if (auto turns = turnsPiece(turnsFinished, worked)) pieces.push_back(std::move(*turns));
    // In that state the closing word already reads "needs you now", so a count would repeat it.
    // With 3 needs and an ended session the line closes with "needed you 3 times", then
    // "finished".
    if (timesNeededYou > 0 && activity != AgentActivity::needsInput) {
        pieces.push_back(timesNeededYou == 1 ? "needed you once"
                                             : "needed you " + std::to_string(timesNeededYou) + " times");
    }
    pieces.emplace_back(stateWord(activity));
    return joined(pieces, awayTextSeparator);
}

}  // namespace beamwisp

std::size_t std::hash<beamwisp::AwayAgentRun>::operator()(const beamwisp::AwayAgentRun& run) const noexcept {
    return beamwisp::combinedHash(run.id, run.agentName, run.folder, run.turnsFinished, run.timesNeededYou, run.worked,
                                  run.activity);
}
