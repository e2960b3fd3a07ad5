#pragma once

#include "BeamwispKit/Support/TextEnumeration.hpp"

#include <cstdint>

namespace beamwisp {

struct LeftClickActionCases {
    enum Case : std::uint8_t { openPanel, toggle };
    static constexpr TitledCase<Case> table[] = {
        {openPanel, "openPanel", "Open Panel"},
        {toggle, "toggle", "Toggle Keep Awake"},
    };
};

// What a left click on the status item does; stored by raw text under "beamwisp.leftClick".
class LeftClickAction : public TextEnumeration<LeftClickAction, LeftClickActionCases> {
public:
    using TextEnumeration::TextEnumeration;
};

}  // namespace beamwisp

template <>
struct std::hash<beamwisp::LeftClickAction> : beamwisp::TextEnumerationHash<beamwisp::LeftClickAction> {};
