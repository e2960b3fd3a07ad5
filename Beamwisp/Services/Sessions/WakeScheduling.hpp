#pragma once

#include "Foundation/Date.hpp"

#include <string>

namespace beamwisp {

// The system's wake-ups of a sleeping computer, one per scheduled run, at the run's start.
// Main thread only.
class WakeScheduling {
public:
    virtual ~WakeScheduling() = default;

    // Asks for the computer to be woken at `at` for the run; true when the system took the
    // request. A run that has a wake already gets the new one in its place.
    virtual bool requestWake(const std::string& runID, Date at) = 0;
    // Lets the run's wake go; nothing when it has none.
    virtual void cancelWake(const std::string& runID) = 0;
};

}  // namespace beamwisp
