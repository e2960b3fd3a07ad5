#pragma once

#include "BeamwispKit/Support/TextEnumeration.hpp"

#include <cstdint>

namespace beamwisp {

struct AgentTrackingCases {
    enum Case : std::uint8_t { hold, trackOnly, ignore };
    static constexpr RawTextCase<Case> table[] = {
        {hold, "hold"},
        {trackOnly, "trackOnly"},
        {ignore, "ignore"},
    };
};

// How one agent is treated; stored by raw text in the map under "beamwisp.agents.tracking".
class AgentTracking : public TextEnumeration<AgentTracking, AgentTrackingCases> {
public:
    using TextEnumeration::TextEnumeration;
};

}  // namespace beamwisp

template <>
struct std::hash<beamwisp::AgentTracking> : beamwisp::TextEnumerationHash<beamwisp::AgentTracking> {};
