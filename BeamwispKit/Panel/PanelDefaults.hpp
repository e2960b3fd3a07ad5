#pragma once

#include "BeamwispKit/Preferences/BeamwispDefaults.hpp"
#include "Foundation/PropertyList.hpp"

namespace beamwisp {
class UserDefaults;
}

// The panel's user-defaults keys.
namespace beamwisp::PanelDefaults {

inline constexpr char showMore[] = "beamwisp.panel.showMore";  // Boolean: the panel's expanded state
inline constexpr char stopIn[] = "beamwisp.panel.stopIn";      // integers, minutes; see StopInList
// The same key as BeamwispDefaults::automaticRules, under the name the panel gives it.
inline constexpr const auto& automaticMode = BeamwispDefaults::automaticRules;
// Where earlier versions kept automatic mode; read only by migrateAutomaticMode.
inline constexpr char legacyAutomaticMode[] = "beamwisp.automaticMode";

// showMore → false, stopIn → 15, 30, 60, automaticMode → true.
PropertyListValue::Dictionary registration();

// Moves a Boolean under the legacy key to automaticMode unless the user already stored a value
// there (a registered default does not count), then removes the legacy key. A legacy value of
// another kind is left alone.
void migrateAutomaticMode(UserDefaults& defaults);

}  // namespace beamwisp::PanelDefaults
