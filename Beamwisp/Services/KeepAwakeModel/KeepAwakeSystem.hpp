#pragma once

#include "Beamwisp/Services/Loop/WallClock.hpp"
#include "Beamwisp/Services/SystemServices/PowerAssertionWatch.hpp"
#include "Beamwisp/Services/SystemServices/PowerSource.hpp"
#include "Foundation/MainQueue.hpp"
#include "Linux/Clock/ClockChanges.hpp"
#include "Linux/Idle/InputIdleTime.hpp"
#include "Linux/Notifications/UserNotifications.hpp"
#include "Linux/Session/SystemEvents.hpp"
#include "Linux/Thermal/ThermalStateSource.hpp"

#include <filesystem>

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
    // A saved session is restored only while this empty file exists. It is removed before each
    // save of the session and made again after one that saved a session, so a session that
    // could not be saved over (a full disk) can never come back; removing a file needs no free
    // space. Empty: every saved session may be restored.
    std::filesystem::path sessionPermit{};
};

}  // namespace beamwisp
