#pragma once

#include "BeamwispKit/Support/TextEnumeration.hpp"

#include <cstdint>

namespace beamwisp {

struct AgentActivityCases {
    enum Case : std::uint8_t { working, waiting, needsInput, ended };
    static constexpr RawTextCase<Case> table[] = {
        {working, "working"},
        {waiting, "waiting"},
        {needsInput, "needsInput"},
        {ended, "ended"},
    };
};

// What a coding agent's session is doing; stored by its case name.
class AgentActivity : public TextEnumeration<AgentActivity, AgentActivityCases> {
public:
    using TextEnumeration::TextEnumeration;
};

}  // namespace beamwisp

template <>
struct std::hash<beamwisp::AgentActivity> : beamwisp::TextEnumerationHash<beamwisp::AgentActivity> {};
