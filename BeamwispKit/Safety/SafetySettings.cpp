#include "BeamwispKit/Safety/SafetySettings.hpp"

#include "BeamwispKit/Support/HashCombine.hpp"

std::size_t std::hash<beamwisp::SafetySettings>::operator()(const beamwisp::SafetySettings& settings) const noexcept {
    std::size_t seed = std::hash<bool>{}(settings.batteryFloorEnabled);
    beamwisp::hashCombine(seed, std::hash<long long>{}(settings.batteryFloor()));
    beamwisp::hashCombine(seed, std::hash<bool>{}(settings.heatLimitEnabled));
    beamwisp::hashCombine(seed, std::hash<bool>{}(settings.stopOnBattery));
    return seed;
}
