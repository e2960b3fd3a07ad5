/*
 * Describes a starting setup in one line and writes its settings to the user defaults. Applying
 * one also records its name, which the next call reads to learn what it replaces.
 */
#include "BeamwispKit/Onboarding/StartingSetup.hpp"

#include "BeamwispKit/Agents/AgentDefaults.hpp"
#include "BeamwispKit/Onboarding/Onboarding.hpp"
#include "BeamwispKit/Preferences/BeamwispDefaults.hpp"
#include "Foundation/UserDefaults.hpp"

namespace beamwisp {

std::string StartingSetup::appliedSummary() const {
    std::string summary = *this == justSwitch ? "Left-click keeps your computer awake" : "Left-click opens the panel";
    if (*this == agents) summary += " \u00B7 coding agents keep it awake";
    summary += keepDisplayOn() ? " \u00B7 the display stays on" : " \u00B7 the display may sleep";
    return summary;
}

void StartingSetup::apply(UserDefaults& defaults) const {
    // Read before setupKey is overwritten below; afterwards it would name this setup, and leaving
    // agents could not be noticed.
    const auto previous = Onboarding::chosenSetup(defaults);
    defaults.set(BeamwispDefaults::leftClick, std::string(leftClick().rawValue()));
    defaults.set(BeamwispDefaults::keepDisplayOn, keepDisplayOn());
    if (enablesAgents()) {
        defaults.set(BeamwispDefaults::agentsEnabled, true);
    } else if (previous == agents) {
        defaults.set(BeamwispDefaults::agentsEnabled, false);
    }
    defaults.set(Onboarding::setupKey, std::string(rawValue()));
}

}  // namespace beamwisp
