/*
 * Builds the panel's header line from a pause reason.
 */
#include "BeamwispKit/Safety/SafetyReasonText.hpp"

namespace beamwisp {
namespace {

std::string headerLineOf(const SafetyReason& reason) {
    switch (reason.kind()) {
    // The 0 is only a formal fallback, as a lowBattery reason carries a percent.
    case SafetyReason::Kind::lowBattery: return "Low battery (" + std::to_string(reason.percent().value_or(0)) + "%)";
    case SafetyReason::Kind::heat: return "Your computer is running hot";
    }
    return {};
}

}  // namespace

SafetyReasonText SafetyReasonText::make(const SafetyReason& reason) { return {headerLineOf(reason)}; }

}  // namespace beamwisp
