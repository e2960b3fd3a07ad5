#pragma once

#include "BeamwispKit/Support/TextEnumeration.hpp"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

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

// The power assertion wanted at one moment. The name and details are what anyone listing the
// machine's power assertions sees.
struct AssertionRequest {
    AssertionKind kind;
    std::string name;
    std::string details;  // the labels of the holders behind it, joined with "; "

    friend bool operator==(const AssertionRequest&, const AssertionRequest&) = default;
};

}  // namespace beamwisp

template <>
struct std::hash<beamwisp::AssertionKind> : beamwisp::TextEnumerationHash<beamwisp::AssertionKind> {};

template <>
struct std::hash<beamwisp::AssertionRequest> {
    std::size_t operator()(const beamwisp::AssertionRequest& request) const noexcept;
};
