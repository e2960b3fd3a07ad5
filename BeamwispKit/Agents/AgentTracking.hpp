#pragma once

#include "BeamwispKit/Support/TextEnumeration.hpp"

#include <cstdint>

namespace beamwisp {

struct AgentTrackingCases {
    enum Case : std::uint8_t { hold, trackOnly, ignore };
    static constexpr TitledCase<Case> table[] = {
        {hold, "hold", "Keep Awake"},
        {trackOnly, "trackOnly", "Track Only"},
        {ignore, "ignore", "Ignore"},
    };
};

// How the user wants one agent treated: its sessions keep the machine awake, are only shown, or
// the agent is left out of detection and its hook events are dropped. Stored by raw text.
class AgentTracking : public TextEnumeration<AgentTracking, AgentTrackingCases> {
public:
    using TextEnumeration::TextEnumeration;
};

}  // namespace beamwisp

template <>
struct std::hash<beamwisp::AgentTracking> : beamwisp::TextEnumerationHash<beamwisp::AgentTracking> {};
