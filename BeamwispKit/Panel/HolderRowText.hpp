#pragma once

#include "BeamwispKit/KeepAwake/Holder.hpp"
#include "Foundation/Calendar.hpp"

#include <optional>
#include <string>

namespace beamwisp {

// The texts of a holder's row in the panel. Compared over all fields.
struct HolderRowText {
    // "Until 3:30 PM" (the expiry's clock time); absent for a holder without expiry.
    std::optional<std::string> accessibilityValue;

    static HolderRowText make(const Holder& holder, const Calendar& calendar, const Locale& locale);

    friend bool operator==(const HolderRowText&, const HolderRowText&) = default;
};

}  // namespace beamwisp
