#pragma once

#include "BeamwispKit/Away/AwayAgentRun.hpp"
#include "BeamwispKit/Away/AwayReason.hpp"
#include "BeamwispKit/Safety/ThermalLevel.hpp"
#include "Foundation/Date.hpp"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace beamwisp {

// "45m", "1h 05m", "12h 00m": whole minutes, truncated; negative seconds read as 0.
std::string awayDurationText(double seconds);

// What happened while the user was away, for the recap card and its notification.
// Compared and hashed over all fields.
struct AwayRecap {
    Date start;  // when the user left
    Date end;    // when the user came back
    AwayReason reason = AwayReason::idle;
    double awakeSeconds = 0;           // kept awake during the absence, never more than its length
    std::vector<AwayAgentRun> agents;  // by agent name, then id
    std::optional<long long> batteryStart;
    std::optional<long long> batteryEnd;  // only when batteryStart is present
    ThermalLevel maxThermal = ThermalLevel::nominal;

    double duration() const { return end.secondsSince(start); }

    // "While You Were Away · 1h 05m".
    std::string title() const;
    // "Kept awake 45m · Battery 80% → 61% · Ran warm"; only the first piece is always there.
    std::string facts() const;
    // One line per run, "<title>: <detail>", then the facts; no line feed at the end.
    std::string notificationBody() const;

    friend bool operator==(const AwayRecap&, const AwayRecap&) = default;
};

}  // namespace beamwisp

template <>
struct std::hash<beamwisp::AwayRecap> {
    std::size_t operator()(const beamwisp::AwayRecap& recap) const noexcept;
};
