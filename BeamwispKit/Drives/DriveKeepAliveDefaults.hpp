#pragma once

// The drive keep-alive keys. None has a registered default; DriveKeepAliveSettings::read gives
// each missing value its meaning.
namespace beamwisp::DriveKeepAliveDefaults {

inline constexpr char enabled[] = "beamwisp.drive.enabled";                // Boolean: the feature is on
inline constexpr char mode[] = "beamwisp.drive.mode";                      // text: DriveKeepAliveMode raw value
inline constexpr char interval[] = "beamwisp.drive.intervalMinutes";       // integer: minutes between touches
inline constexpr char volumes[] = "beamwisp.drive.volumes";                // data: KeptVolume JSON list
inline constexpr char pendingCleanup[] = "beamwisp.drive.pendingCleanup";  // data: KeptVolume JSON list of
                                                                           // touch files still to remove

}  // namespace beamwisp::DriveKeepAliveDefaults
