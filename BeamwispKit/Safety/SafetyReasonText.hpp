#pragma once

#include "BeamwispKit/Safety/SafetyReason.hpp"

#include <string>

namespace beamwisp {

// The panel header's subtitle while paused: "Low battery (18%)", "Your Mac is running hot".
std::string headerLine(const SafetyReason& reason);

}  // namespace beamwisp
