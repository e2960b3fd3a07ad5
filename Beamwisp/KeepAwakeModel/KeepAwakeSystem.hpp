#pragma once

#include "Beamwisp/Loop/WallClock.hpp"
#include "Beamwisp/SystemServices/PowerAssertionWatch.hpp"
#include "Beamwisp/SystemServices/PowerSource.hpp"
#include "Foundation/MainQueue.hpp"
#include "Linux/Clock/ClockChanges.hpp"
#include "Linux/Idle/InputIdleTime.hpp"
#include "Linux/Notifications/UserNotifications.hpp"
#include "Linux/Session/SystemEvents.hpp"
#include "Linux/Thermal/ThermalStateSource.hpp"

namespace beamwisp {

// What the keep-awake model reads and follows of the computer. Each must outlive the model, and
// the sources are the model's own: it starts them with its handlers, which replace any other.
struct KeepAwakeSystem {
    WallClock& clock;
    MainQueue& mainQueue;
    PowerSource& power;
    ThermalStateSource& thermal;
    ClockChangeSource& clockChanges;
    SystemEventSource* events = nullptr;              // absent: no wake or lock is heard of
    InputIdleTime* idleTime = nullptr;                // absent: the idle time is never known
    UserNotificationCenter* notifications = nullptr;  // absent: safety pauses show nothing
    PowerAssertionWatch* assertionWatch = nullptr;    // absent: an assertion granted stays in force
};

}  // namespace beamwisp
