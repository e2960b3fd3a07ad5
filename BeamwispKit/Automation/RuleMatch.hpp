#pragma once

#include "BeamwispKit/Support/TextEnumeration.hpp"

#include <cstdint>

namespace beamwisp {

struct RuleMatchCases {
    enum Case : std::uint8_t { any, all };
    static constexpr TitledCase<Case> table[] = {
        {any, "any", "Any"},
        {all, "all", "All"},
    };
};

// How a rule combines its conditions: one that holds is enough, or every one must.
class RuleMatch : public TextEnumeration<RuleMatch, RuleMatchCases> {
public:
    using TextEnumeration::TextEnumeration;
};

}  // namespace beamwisp

template <>
struct std::hash<beamwisp::RuleMatch> : beamwisp::TextEnumerationHash<beamwisp::RuleMatch> {};
