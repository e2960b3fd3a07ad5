#pragma once

#include "Linux/Loop/EventSource.hpp"

namespace beamwisp {

// A change that moves every wall-clock deadline: the clock was set (by hand, by time
// synchronisation, or on waking from sleep), or the machine's time zone changed.
enum class ClockChange { clockSet, timeZone };

using ClockChangeSource = EventSource<ClockChange>;

}  // namespace beamwisp
