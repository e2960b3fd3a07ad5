#pragma once

#include "BeamwispKit/Drives/DriveKeepAliveSettings.hpp"
#include "Foundation/Date.hpp"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace beamwisp {

// When each kept volume was last touched. Never stored: after a restart every volume is due.
// Every operation first applies the settings' isActive(isAwake).
struct DriveKeepAliveSchedule {
    std::map<std::string, Date> lastTouch;  // by volume id

    // In the settings' order: volumes never touched, or touched at least the interval less one
    // second before now, so that a timer firing a little early does not skip a whole interval.
    std::vector<KeptVolume> due(const DriveKeepAliveSettings& settings, bool isAwake, Date now) const;
    // The earliest last touch plus the full interval, no earlier than now; now itself when a
    // volume was never touched. Absent while not active.
    std::optional<Date> nextDeadline(const DriveKeepAliveSettings& settings, bool isAwake, Date now) const;
    void mark(const std::string& id, Date at) { lastTouch.insert_or_assign(id, at); }
    // Keeps the dates of the kept volumes while active; forgets every date otherwise, so every
    // volume is due at once when the feature becomes active again.
    void prune(const DriveKeepAliveSettings& keeping, bool isAwake);

    friend bool operator==(const DriveKeepAliveSchedule&, const DriveKeepAliveSchedule&) = default;

private:
    std::optional<Date> lastTouchOf(const KeptVolume& volume) const;
};

}  // namespace beamwisp
