#pragma once

#include "BeamwispKit/Support/TextEnumeration.hpp"

#include <cstdint>

namespace beamwisp {

struct AssertionKindCases {
    enum Case : std::uint8_t {
        system,   // keeps the system from idle sleep; the display may sleep
        display,  // keeps the display on when idle, and with it the system
    };
    static constexpr RawTextCase<Case> table[] = {
        {system, "system"},
        {display, "display"},
    };
};

// The kind of power assertion; stored and sent by raw text.
class AssertionKind : public TextEnumeration<AssertionKind, AssertionKindCases> {
public:
    using TextEnumeration::TextEnumeration;
};

}  // namespace beamwisp

template <>
struct std::hash<beamwisp::AssertionKind> : beamwisp::TextEnumerationHash<beamwisp::AssertionKind> {};
