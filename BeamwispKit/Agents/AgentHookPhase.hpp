#pragma once

#include "BeamwispKit/Support/TextEnumeration.hpp"

#include <cstdint>

namespace beamwisp {

struct AgentHookPhaseCases {
    enum Case : std::uint8_t { working, needsInput, turnDone, sessionEnd };
    static constexpr TitledCase<Case> table[] = {
        {working, "working", "working"},
        {needsInput, "needs-input", "needs you"},
        {turnDone, "turn-done", "turn finished"},
        {sessionEnd, "session-end", "session ended"},
    };
};

// What an agent's hook reports: the phase words shared by hook targets, hook command lines
// ("agent --event claude.needs-input") and agent sessions. Stored and sent by raw text.
class AgentHookPhase : public TextEnumeration<AgentHookPhase, AgentHookPhaseCases> {
public:
    using TextEnumeration::TextEnumeration;
};

}  // namespace beamwisp

template <>
struct std::hash<beamwisp::AgentHookPhase> : beamwisp::TextEnumerationHash<beamwisp::AgentHookPhase> {};
