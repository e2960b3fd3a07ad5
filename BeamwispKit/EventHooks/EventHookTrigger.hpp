#pragma once

#include "BeamwispKit/Support/TextEnumeration.hpp"

#include <cstdint>
#include <vector>

namespace beamwisp {

class KeepAwakeState;

struct EventHookTriggerCases {
    enum Case : std::uint8_t { sessionStarted, agentFinished, safetyPaused };
    static constexpr TitledCase<Case> table[] = {
        {sessionStarted, "session-started", "When your computer starts staying awake"},
        {agentFinished, "agent-finished", "When an agent finishes"},
        {safetyPaused, "safety-paused", "When a safety pause begins"},
    };
};

// An event that can run the user's command. The raw text is stored in the settings and is the
// value of BEAMWISP_EVENT.
class EventHookTrigger : public TextEnumeration<EventHookTrigger, EventHookTriggerCases> {
public:
    using TextEnumeration::TextEnumeration;

    // The events of a change of the keep-awake state: sessionStarted from idle to awake,
    // safetyPaused from idle or awake to paused, nothing otherwise (the end of a pause is no new
    // start). agentFinished never comes from the state.
    static std::vector<EventHookTrigger> triggers(const KeepAwakeState& from, const KeepAwakeState& to);
};

}  // namespace beamwisp

template <>
struct std::hash<beamwisp::EventHookTrigger> : beamwisp::TextEnumerationHash<beamwisp::EventHookTrigger> {};
