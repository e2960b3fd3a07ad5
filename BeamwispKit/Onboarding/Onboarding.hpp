#pragma once

#include "BeamwispKit/Onboarding/StartingSetup.hpp"

#include <optional>

namespace beamwisp {
class UserDefaults;
}

// Whether first-run onboarding is still due, and which starting setup was chosen.
namespace beamwisp::Onboarding {

// Boolean; not registered, so absent reads as false.
inline constexpr char shownKey[] = "beamwisp.onboarding.shown";
// Text: the raw value of the last applied StartingSetup; absent until one is applied.
inline constexpr char setupKey[] = "beamwisp.onboarding.setup";

// True unless the Boolean true is stored under shownKey.
bool shouldShow(const UserDefaults& defaults);
void markShown(UserDefaults& defaults);
// Absent when nothing, or a text that is no setup's raw value, is stored.
std::optional<StartingSetup> chosenSetup(const UserDefaults& defaults);

}  // namespace beamwisp::Onboarding
