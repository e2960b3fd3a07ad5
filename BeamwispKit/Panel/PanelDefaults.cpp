/*
 * Supplies the panel's fallback settings and carries an old automatic-mode value over to its
 * current key.
 */
#include "BeamwispKit/Panel/PanelDefaults.hpp"

#include "BeamwispKit/Panel/StopInList.hpp"
#include "Foundation/UserDefaults.hpp"

namespace beamwisp::PanelDefaults {

PropertyListValue::Dictionary registration() {
    PropertyListValue::Array stopInMinutes;
    for (const long long minutes : StopInList::defaultMinutes) stopInMinutes.emplace_back(minutes);
    return {
        {showMore, false},
        {stopIn, std::move(stopInMinutes)},
        {automaticMode, true},
    };
}

void migrateAutomaticMode(UserDefaults& defaults) {
    const auto legacy = defaults.object(legacyAutomaticMode);
    if (!legacy || !legacy->isBool()) return;
    // A plain lookup could find the registered true and so drop the user's old false; only a
    // stored value may win over the legacy one.
    if (!defaults.hasStoredValue(automaticMode)) defaults.set(automaticMode, *legacy);
    defaults.removeObject(legacyAutomaticMode);
}

}  // namespace beamwisp::PanelDefaults
