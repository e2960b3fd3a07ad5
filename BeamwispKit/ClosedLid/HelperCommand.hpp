#pragma once

#include "BeamwispKit/Support/TextEnumeration.hpp"

#include <cstdint>

namespace beamwisp {

struct HelperCommandCases {
    enum Case : std::uint8_t { enable, heartbeat, restore };
    static constexpr RawTextCase<Case> table[] = {
        {enable, "enable"},
        {heartbeat, "heartbeat"},
        {restore, "restore"},
    };
};

// What the application asks of the helper: `enable` takes the lease for its connection and switches
// lid sleep off unless it is off already; `heartbeat` extends the lease that connection holds;
// `restore` gives the lease up and switches lid sleep back on if the helper switched it off.
// Sent by its case name.
class HelperCommand : public TextEnumeration<HelperCommand, HelperCommandCases> {
public:
    using TextEnumeration::TextEnumeration;
};

}  // namespace beamwisp

template <>
struct std::hash<beamwisp::HelperCommand> : beamwisp::TextEnumerationHash<beamwisp::HelperCommand> {};
