#pragma once

#include "BeamwispKit/Safety/ThermalLevel.hpp"

#include <functional>

namespace beamwisp {

// The machine's thermal level, read on demand, and told of changes while someone needs them.
class ThermalStateSource {
public:
    virtual ~ThermalStateSource() = default;

    // The level now.
    virtual ThermalLevel currentLevel() = 0;
    // From now until stop, `onChange` runs when the level has changed. A second start replaces
    // the handler.
    virtual void start(std::function<void()> onChange) = 0;
    // Does nothing when stopped.
    virtual void stop() = 0;
    virtual bool isStarted() const = 0;
};

}  // namespace beamwisp
