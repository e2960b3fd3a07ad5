#pragma once

#include "BeamwispKit/KeepAwake/Holder.hpp"

#include <optional>
#include <string>

namespace beamwisp {

// The 16-point icon at the start of a holder's row: the application's own icon for an application
// holder (with the kind symbol while it loads or when it has none), else the kind's symbol.
struct HolderIcon {
    std::string symbol;
    std::optional<std::string> appID;  // the application's desktop id, for application holders
    friend bool operator==(const HolderIcon&, const HolderIcon&) = default;

    static HolderIcon of(const Holder& holder);
};

}  // namespace beamwisp
