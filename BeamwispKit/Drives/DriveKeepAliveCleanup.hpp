#pragma once

#include "BeamwispKit/Drives/DriveKeepAliveSettings.hpp"

#include <vector>

// Which volumes lose their touch file when they leave the kept list. A volume counts as kept
// only while the settings are enabled; their mode and interval play no part.
namespace beamwisp::DriveKeepAliveCleanup {

// The old volumes, in their order, that the new settings do not keep: all of them when the new
// settings are off, whatever the old ones were.
std::vector<KeptVolume> volumesToClean(const DriveKeepAliveSettings& old, const DriveKeepAliveSettings& updated);
// The pending list followed by the added volumes, without those the settings keep again and
// without later repeats of an id (the first one stays).
std::vector<KeptVolume> pending(const std::vector<KeptVolume>& current, const std::vector<KeptVolume>& adding,
                                const DriveKeepAliveSettings& settings);

}  // namespace beamwisp::DriveKeepAliveCleanup
