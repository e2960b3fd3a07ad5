#pragma once

#include "BeamwispKit/Support/TextEnumeration.hpp"

#include <cstdint>

namespace beamwisp {

struct DriveKeepAliveModeCases {
    enum Case : std::uint8_t { whileAwake, always };
    static constexpr TitledCase<Case> table[] = {
        {whileAwake, "whileAwake", "While Keeping Awake"},
        {always, "always", "Always"},
    };
};

// When kept drives are touched: only while the computer is kept awake, or always.
class DriveKeepAliveMode : public TextEnumeration<DriveKeepAliveMode, DriveKeepAliveModeCases> {
public:
    using TextEnumeration::TextEnumeration;
};

}  // namespace beamwisp

template <>
struct std::hash<beamwisp::DriveKeepAliveMode> : beamwisp::TextEnumerationHash<beamwisp::DriveKeepAliveMode> {};
