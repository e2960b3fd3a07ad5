/*
 * Turns a holder's optional expiry into row text, formatting a clock time only once an expiry is
 * known to exist.
 */
#include "BeamwispKit/Panel/HolderRowText.hpp"

#include "BeamwispKit/Sessions/AwakeFormat.hpp"

namespace beamwisp {

HolderRowText HolderRowText::make(const Holder& holder, const Calendar& calendar, const Locale& locale) {
    if (!holder.expiry) return {std::nullopt};
    return {"Until " + AwakeFormat::clock(*holder.expiry, calendar, locale)};
}

}  // namespace beamwisp
