#pragma once

#include "BeamwispKit/Support/TextEnumeration.hpp"

#include <cstdint>

namespace beamwisp {

struct ConditionPermissionCases {
    enum Case : std::uint8_t { location, calendar, bluetooth };
    static constexpr RawTextCase<Case> table[] = {
        {location, "location"},
        {calendar, "calendar"},
        {bluetooth, "bluetooth"},
    };
};

// A permission of the system without which the application cannot read what a kind of condition
// watches.
class ConditionPermission : public TextEnumeration<ConditionPermission, ConditionPermissionCases> {
public:
    using TextEnumeration::TextEnumeration;
};

}  // namespace beamwisp

template <>
struct std::hash<beamwisp::ConditionPermission> : beamwisp::TextEnumerationHash<beamwisp::ConditionPermission> {};
