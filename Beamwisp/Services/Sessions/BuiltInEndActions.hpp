#pragma once

#include "BeamwispKit/Alerts/EndAction.hpp"

namespace beamwisp {

// Carries out one built-in end action at once: turns the display off, starts the screen saver,
// locks the screen (turning the display off when locking is refused) or puts the computer to
// sleep. Failures are the implementation's to log; nothing is told back. Main thread only.
class BuiltInEndActions {
public:
    virtual ~BuiltInEndActions() = default;
    // Never called with EndAction::none.
    virtual void perform(EndAction action) = 0;
};

}  // namespace beamwisp
