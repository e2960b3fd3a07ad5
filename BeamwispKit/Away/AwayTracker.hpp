#pragma once

#include "BeamwispKit/Away/AwayAgentRun.hpp"
#include "BeamwispKit/Away/AwayReason.hpp"
#include "BeamwispKit/Away/AwayRecap.hpp"
#include "BeamwispKit/Away/AwaySession.hpp"
#include "BeamwispKit/Safety/ThermalLevel.hpp"
#include "Foundation/Date.hpp"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace beamwisp {

// Follows one absence of the user and turns it into a recap of what the agents did meanwhile.
// Its owner feeds it dates and readings; while the user is not away every call but leave() and
// cancel() does nothing.
class AwayTracker {
public:
    static constexpr double lidThreshold = AwayReason::lidThreshold;
    static constexpr double idleThreshold = AwayReason::idleThreshold;

    // One open absence.
    struct Stretch {
        Date start;
        AwayReason reason = AwayReason::idle;
        std::optional<long long> batteryStart;
        ThermalLevel maxThermal = ThermalLevel::nominal;
        std::optional<Date> awakeSince;                 // start of the current kept-awake period
        double awakeTotal = 0;                          // seconds of the kept-awake periods already closed
        std::map<std::string, long long> turnsAtStart;  // by run id, for the sessions listed when it opened
        std::map<std::string, AwayAgentRun> runs;       // by run id

        friend bool operator==(const Stretch&, const Stretch&) = default;
    };

    bool isAway() const { return m_stretch.has_value(); }
    std::optional<Date> awaySince() const;

    // Opens an absence. While one is open, only a closed lid replaces its reason and only an
    // earlier date moves its start; nothing else is read.
    void leave(Date at, AwayReason reason, std::optional<long long> battery, ThermalLevel thermal, bool awake,
               const std::vector<AwaySession>& sessions);
    // Follows each listed session; runs of sessions no longer listed stay as they were.
    void observe(const std::vector<AwaySession>& sessions);
    // Keeps the highest thermal level seen.
    void thermal(ThermalLevel level);
    // Opens or closes a kept-awake period at the date.
    void awake(bool isAwake, Date at);
    // Closes the absence, whatever the outcome. A recap comes back when the absence lasted its
    // reason's minimum (inclusive) and at least one agent worked, finished a turn or needed the user.
    std::optional<AwayRecap> returned(Date at, std::optional<long long> battery,
                                      const std::vector<AwaySession>& sessions);
    // Drops the absence without a recap.
    void cancel() { m_stretch.reset(); }

    friend bool operator==(const AwayTracker&, const AwayTracker&) = default;

private:
    std::optional<Stretch> m_stretch;
};

}  // namespace beamwisp
