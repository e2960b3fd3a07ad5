#pragma once

#include "BeamwispKit/Safety/SafetyReason.hpp"

#include <string>

namespace beamwisp {

// The panel's texts for a safety pause. Compared over all fields.
struct SafetyReasonText {
    std::string headerLine;  // the header's subtitle while paused: "Low battery (18%)"

    static SafetyReasonText make(const SafetyReason& reason);

    friend bool operator==(const SafetyReasonText&, const SafetyReasonText&) = default;
};

}  // namespace beamwisp
