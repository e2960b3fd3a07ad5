/*
 * Remembers in the user defaults that onboarding was shown, and reads back the setup that was last
 * applied.
 */
#include "BeamwispKit/Onboarding/Onboarding.hpp"

#include "Foundation/UserDefaults.hpp"

namespace beamwisp::Onboarding {

bool shouldShow(const UserDefaults& defaults) {
    const auto shown = defaults.object(shownKey);
    // Null when nothing is stored or the value is no Boolean; onboarding is then still due.
    const bool* flag = shown ? shown->asBool() : nullptr;
    return !(flag && *flag);
}

void markShown(UserDefaults& defaults) { defaults.set(shownKey, true); }

std::optional<StartingSetup> chosenSetup(const UserDefaults& defaults) {
    const auto text = defaults.string(setupKey);
    return text ? StartingSetup::fromRawValue(*text) : std::nullopt;
}

}  // namespace beamwisp::Onboarding
