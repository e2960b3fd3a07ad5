#pragma once

#include "BeamwispKit/Safety/PowerReading.hpp"

#include <functional>

namespace beamwisp {

// The computer's power source as the application follows it: a reading on demand, and a call
// whenever it may have changed.
class PowerSource {
public:
    virtual ~PowerSource() = default;

    // The reading of this moment.
    virtual PowerReading currentReading() = 0;
    // From now until stop, `onChange` runs whenever the power source may have changed; the owner
    // reads it again then. A second start replaces the handler.
    virtual void start(std::function<void()> onChange) = 0;
    // Does nothing when stopped.
    virtual void stop() = 0;
};

}  // namespace beamwisp
