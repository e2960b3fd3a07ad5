#pragma once

#include "BeamwispKit/Support/TextEnumeration.hpp"

#include <cstdint>

namespace beamwisp {

struct CountdownStyleCases {
    enum Case : std::uint8_t { remaining, endTime };
    static constexpr TitledCase<Case> table[] = {
        {remaining, "remaining", "Time Left"},
        {endTime, "endTime", "End Time"},
    };
};

// What the countdown beside the status icon shows; stored by raw text under "beamwisp.countdownStyle".
class CountdownStyle : public TextEnumeration<CountdownStyle, CountdownStyleCases> {
public:
    using TextEnumeration::TextEnumeration;
};

}  // namespace beamwisp

template <>
struct std::hash<beamwisp::CountdownStyle> : beamwisp::TextEnumerationHash<beamwisp::CountdownStyle> {};
