#pragma once

#include "BeamwispKit/Support/TextEnumeration.hpp"

#include <cstdint>

namespace beamwisp {

struct AgentHookPhaseCases {
    enum Case : std::uint8_t { working, needsInput, turnDone, sessionEnd };
    static constexpr RawTextCase<Case> table[] = {
        {working, "working"},
        {needsInput, "needs-input"},
        {turnDone, "turn-done"},
        {sessionEnd, "session-end"},
    };
};

// The phase an agent reports through its hooks; stored by raw text.
class AgentHookPhase : public TextEnumeration<AgentHookPhase, AgentHookPhaseCases> {
public:
    using TextEnumeration::TextEnumeration;
};

}  // namespace beamwisp

template <>
struct std::hash<beamwisp::AgentHookPhase> : beamwisp::TextEnumerationHash<beamwisp::AgentHookPhase> {};
