#pragma once

#include "BeamwispKit/AwakeReport/SystemAssertion.hpp"

#include <optional>
#include <string>

// Guesses what another process keeps the machine awake for, from the words of its assertion.
namespace beamwisp::AssertionPurpose {

// The phrase of the first row of keywords found in the lower-cased name, reason and process name
// ("playing video", "in a call", ...); else "keeping the display on" for a display type; else absent.
std::optional<std::string> describe(const SystemAssertion& assertion);

}  // namespace beamwisp::AssertionPurpose
