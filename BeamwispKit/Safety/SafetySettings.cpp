/*
 * Hashes the same four values that == compares, so equal settings hash alike; the floor enters
 * already clamped.
 */
#include "BeamwispKit/Safety/SafetySettings.hpp"

#include "BeamwispKit/Support/HashCombine.hpp"

std::size_t std::hash<beamwisp::SafetySettings>::operator()(const beamwisp::SafetySettings& settings) const noexcept {
    return beamwisp::combinedHash(settings.batteryFloorEnabled, settings.batteryFloor(), settings.heatLimitEnabled,
                                  settings.stopOnBattery);
}
