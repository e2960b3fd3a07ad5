/*
 * Words the recap of one absence: a title with its length, a line of facts, and a notification
 * body that puts one line per agent run above those facts. Both lengths go through the same
 * duration formatter, so they round alike.
 */
#include "BeamwispKit/Away/AwayRecap.hpp"

#include "BeamwispKit/Support/HashCombine.hpp"
#include "BeamwispKit/Support/Joining.hpp"
#include "Foundation/Numbers.hpp"

#include <cstdio>

namespace beamwisp {
namespace {

// In seconds. Anything shorter would truncate to "0m", so 59 reads "Not kept awake" and 60 reads
// "Kept awake 1m".
constexpr double keptAwakeFrom = 60;

std::optional<std::string> thermalPiece(ThermalLevel level) {
    switch (level) {
    case ThermalLevel::nominal: return std::nullopt;
    case ThermalLevel::fair: return "Ran warm";
    case ThermalLevel::serious:
    case ThermalLevel::critical: return "Ran hot";
    }
    return std::nullopt;
}

}  // namespace

std::string awayDurationText(double seconds) {
    // NaN fails the comparison as well and reads as 0. For example, 3900 seconds are 65 minutes,
    // which print as "1h 05m".
    const long long minutes = seconds > 0 ? saturatingInt64(seconds / 60) : 0;
    if (minutes < 60) return std::to_string(minutes) + "m";
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%lldh %02lldm", minutes / 60, minutes % 60);
    return buffer;
}

std::string AwayRecap::title() const {
    return "While You Were Away" + std::string(awayTextSeparator) + awayDurationText(duration());
}

std::string AwayRecap::facts() const {
    std::vector<std::string> pieces;
    pieces.push_back(awakeSeconds < keptAwakeFrom ? "Not kept awake" : "Kept awake " + awayDurationText(awakeSeconds));
    // A single reading shows no change, so the piece needs both.
    if (batteryStart && batteryEnd) {
        pieces.push_back("Battery " + std::to_string(*batteryStart) + "% \u2192 " + std::to_string(*batteryEnd) + "%");
    }
    if (auto thermal = thermalPiece(maxThermal)) pieces.push_back(std::move(*thermal));
    return joined(pieces, awayTextSeparator);
}

std::string AwayRecap::notificationBody() const {
    std::vector<std::string> lines;
    for (const AwayAgentRun& run : agents) lines.push_back(run.title() + ": " + run.detail());
    // The facts always hold at least one piece, so the body is not empty even without runs.
    lines.push_back(facts());
    return joined(lines, "\n");
}

}  // namespace beamwisp

std::size_t std::hash<beamwisp::AwayRecap>::operator()(const beamwisp::AwayRecap& recap) const noexcept {
    return beamwisp::combinedHash(recap.start, recap.end, recap.reason, recap.awakeSeconds, recap.agents,
                                  recap.batteryStart, recap.batteryEnd, recap.maxThermal);
}
