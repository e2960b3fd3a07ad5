/*
 * Builds a row's icon from the holder's kind symbol and the application id in its holder id.
 */
#include "Beamwisp/Views/HUD/HolderIcon.hpp"

#include "BeamwispKit/Automation/AutomationHolderID.hpp"

namespace beamwisp {

HolderIcon HolderIcon::of(const Holder& holder) {
    return {std::string(holder.kind.symbol()), AutomationHolderID::bundleID(holder.id)};
}

}  // namespace beamwisp
