#pragma once

#include "BeamwispKit/KeepAwake/Holder.hpp"
#include "Foundation/Calendar.hpp"

#include <optional>
#include <string>

// Texts of a holder's row in the panel.
namespace beamwisp::HolderRowText {

// "Until 3:30 PM" (the expiry's clock time); absent for a holder without expiry.
std::optional<std::string> accessibilityValue(const Holder& holder, const Calendar& calendar, const Locale& locale);

}  // namespace beamwisp::HolderRowText
