#pragma once

#include "BeamwispKit/KeepAwake/KeepAwakeState.hpp"

// Whether the panel's explainer of what else keeps the machine awake must keep refreshing.
namespace beamwisp::ExplainerPolling {

// While its disclosure is open, and while idle, when the header's subtitle shows its line.
bool isNeeded(bool disclosureOpen, const KeepAwakeState& state);

}  // namespace beamwisp::ExplainerPolling
