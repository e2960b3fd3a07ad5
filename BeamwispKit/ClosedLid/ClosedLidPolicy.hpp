#pragma once

#include "BeamwispKit/ClosedLid/ClosedLidStatus.hpp"
#include "BeamwispKit/ClosedLid/HelperInstallState.hpp"
#include "BeamwispKit/Safety/PowerReading.hpp"
#include "BeamwispKit/Safety/ThermalLevel.hpp"

#include <functional>

namespace beamwisp {

// The application's readings that decide closed-lid mode.
struct ClosedLidInputs {
    bool enabled = false;  // the user switched the mode on
    HelperInstallState install = HelperInstallState::notInstalled;
    bool sessionAwake = false;  // a session keeps the computer awake now (not paused, not idle)
    PowerReading power;
    ThermalLevel thermal = ThermalLevel::nominal;
    long long batteryFloor = 0;  // the safety settings' floor in percent, before clamping

    friend bool operator==(const ClosedLidInputs&, const ClosedLidInputs&) = default;
};

struct ClosedLidDecision {
    bool wantsSleepDisabled;  // lid sleep should be switched off now
    ClosedLidStatus status;

    friend bool operator==(const ClosedLidDecision&, const ClosedLidDecision&) = default;
};

namespace ClosedLidPolicy {

inline constexpr ThermalLevel heatCutoff = ThermalLevel::serious;

// The mode keeps its own battery floor and heat limit whether or not the user's safety settings
// have them on. Never gives disabledElsewhere, helperError or serviceError: the controller lays
// those over the decision.
ClosedLidDecision decide(const ClosedLidInputs& inputs);

}  // namespace ClosedLidPolicy

}  // namespace beamwisp

template <>
struct std::hash<beamwisp::ClosedLidInputs> {
    std::size_t operator()(const beamwisp::ClosedLidInputs& inputs) const noexcept;
};

template <>
struct std::hash<beamwisp::ClosedLidDecision> {
    std::size_t operator()(const beamwisp::ClosedLidDecision& decision) const noexcept;
};
