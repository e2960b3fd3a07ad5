#pragma once

#include "BeamwispKit/Support/TextEnumeration.hpp"

#include <cstdint>

namespace beamwisp {

struct HotKeyTargetCases {
    enum Case : std::uint8_t { toggle, openPanel };
    static constexpr TitledCase<Case> table[] = {
        {toggle, "toggle", "Toggle Keep Awake"},
        {openPanel, "openPanel", "Open Panel"},
    };
};

// What a global shortcut does, stored by its raw text.
class HotKeyTarget : public TextEnumeration<HotKeyTarget, HotKeyTargetCases> {
public:
    using TextEnumeration::TextEnumeration;

    // Orders targets by raw text ("openPanel" before "toggle"), the order every map operation uses.
    struct RawValueOrder {
        bool operator()(HotKeyTarget a, HotKeyTarget b) const { return a.rawValue() < b.rawValue(); }
    };
};

}  // namespace beamwisp

template <>
struct std::hash<beamwisp::HotKeyTarget> : beamwisp::TextEnumerationHash<beamwisp::HotKeyTarget> {};
