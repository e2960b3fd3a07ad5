#pragma once

#include "BeamwispKit/Drives/DriveKeepAliveMode.hpp"
#include "BeamwispKit/Drives/KeptVolume.hpp"
#include "BeamwispKit/Support/ClosedRange.hpp"

#include <vector>

namespace beamwisp {

class UserDefaults;

// What drive keep-alive does, as the user set it. Equal when all four fields are, the volumes
// element by element.
struct DriveKeepAliveSettings {
    static constexpr ClosedRange<long long> intervalRange{1, 30};  // minutes
    static constexpr long long defaultInterval = 4;                // minutes

    // Stores intervalMinutes through clampInterval.
    DriveKeepAliveSettings(bool enabled, DriveKeepAliveMode mode, long long intervalMinutes,
                           std::vector<KeptVolume> volumes);

    bool enabled;
    DriveKeepAliveMode mode;
    long long intervalMinutes;
    std::vector<KeptVolume> volumes;  // in the user's order

    // Into intervalRange: 0 gives 1.
    static long long clampInterval(long long minutes) { return intervalRange.clamped(minutes); }
    // Never fails. Unlike clampInterval, an interval below 1 reads as defaultInterval, as does one
    // that is missing or not a whole number (text, even when it spells one, or a fraction); above
    // 30 reads as 30. The mode is `always` only for exactly "always".
    static DriveKeepAliveSettings read(const UserDefaults& defaults);

    // The interval in seconds.
    double interval() const { return static_cast<double>(intervalMinutes) * 60; }
    // On, with volumes, and either always or while the computer is kept awake.
    bool isActive(bool isAwake) const;

    friend bool operator==(const DriveKeepAliveSettings&, const DriveKeepAliveSettings&) = default;
};

}  // namespace beamwisp
