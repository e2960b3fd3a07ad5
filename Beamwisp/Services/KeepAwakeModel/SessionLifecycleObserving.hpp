#pragma once

#include "BeamwispKit/KeepAwake/KeepAwakeState.hpp"

namespace beamwisp {

// Hears of every change of the keep-awake state, once the refresh that derived it has finished:
// session alerts re-plan their notifications here and decide whether a session's end actions run.
class SessionLifecycleObserving {
public:
    virtual ~SessionLifecycleObserving() = default;

    // `endActionsSuppressed`: the change was the user's doing (a stop, stopping everything, a
    // switch of automatic mode), so no end actions run for it.
    virtual void sessionStateChanged(const KeepAwakeState& previous, const KeepAwakeState& current,
                                     bool endActionsSuppressed) = 0;
};

}  // namespace beamwisp
