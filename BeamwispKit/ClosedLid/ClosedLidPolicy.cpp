/*
 * Turns the application's readings into one decision by testing them in a fixed order: switch,
 * helper set-up, heat, battery, and last the session. The first reason to hold off wins and later
 * readings are not looked at. Nothing is stored between calls, so the same inputs give the same
 * decision.
 */
#include "BeamwispKit/ClosedLid/ClosedLidPolicy.hpp"

#include "BeamwispKit/Safety/SafetyMonitor.hpp"
#include "BeamwispKit/Support/HashCombine.hpp"

namespace beamwisp::ClosedLidPolicy {
namespace {

ClosedLidDecision heldOff(ClosedLidStatus status) { return {false, std::move(status)}; }

// A reading without a known percent never blocks, and one at the floor itself is not below it.
bool isBelowFloor(const PowerReading& power, long long floor) {
    return power.hasBattery && power.onBattery && power.percent && *power.percent < floor;
}

}  // namespace

ClosedLidDecision decide(const ClosedLidInputs& inputs) {
    if (!inputs.enabled) return heldOff(ClosedLidStatus::off());
    switch (inputs.install) {
    case HelperInstallState::notInstalled: return heldOff(ClosedLidStatus::off());
    case HelperInstallState::requiresApproval: return heldOff(ClosedLidStatus::needsApproval());
    case HelperInstallState::unavailable: return heldOff(ClosedLidStatus::unavailable());
    case HelperInstallState::enabled: break;
    }
    // Heat is tested before the battery, so a hot computer with a low battery reports heat.
    if (inputs.thermal >= heatCutoff) return heldOff(ClosedLidStatus::blocked(ClosedLidBlock::heat()));
    // The same clamped floor serves the test and the status, so the caption names the limit that
    // was applied.
    const long long floor = SafetySettings::clampFloor(inputs.batteryFloor);
    if (isBelowFloor(inputs.power, floor)) return heldOff(ClosedLidStatus::blocked(ClosedLidBlock::lowBattery(floor)));
    // Nothing blocks the mode here; without an awake session it is ready but leaves lid sleep on.
    return {inputs.sessionAwake, inputs.sessionAwake ? ClosedLidStatus::active() : ClosedLidStatus::ready()};
}

}  // namespace beamwisp::ClosedLidPolicy

std::size_t std::hash<beamwisp::ClosedLidInputs>::operator()(const beamwisp::ClosedLidInputs& inputs) const noexcept {
    return beamwisp::combinedHash(inputs.enabled, static_cast<int>(inputs.install), inputs.sessionAwake, inputs.power,
                                  static_cast<int>(inputs.thermal), inputs.batteryFloor);
}

std::size_t std::hash<beamwisp::ClosedLidDecision>::operator()(
    const beamwisp::ClosedLidDecision& decision) const noexcept {
    return beamwisp::combinedHash(decision.wantsSleepDisabled, decision.status);
}
