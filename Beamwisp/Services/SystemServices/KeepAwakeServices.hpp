#pragma once

#include "Beamwisp/Services/KeepAwakeModel/KeepAwakeSystem.hpp"
#include "Beamwisp/Services/SystemServices/SystemEndActions.hpp"
#include "Beamwisp/Services/SystemServices/SystemPowerSource.hpp"
#include "BeamwispKit/Power/PowerAssertionProviding.hpp"
#include "Linux/Clock/ClockChangeMonitor.hpp"
#include "Linux/DBus/Bus.hpp"
#include "Linux/Idle/IdleTimeReader.hpp"
#include "Linux/Notifications/FreedesktopNotifications.hpp"
#include "Linux/Power/PowerInhibitors.hpp"
#include "Linux/Session/LogindEventMonitor.hpp"
#include "Linux/Thermal/ThermalStateWatcher.hpp"

#include <chrono>
#include <memory>
#include <optional>
#include <string>

namespace beamwisp {

class SystemPowerAssertions;

// The computer's services behind the keep-awake model, as the program sets them up on its loop:
// logind's and the desktop's inhibitors as the power-assertion provider (refusals logged under
// "assertions"), the power source, the thermal level, clock changes, logind's sleep and lock
// events, the input idle time and the desktop's notifications. A bus that is missing leaves out
// what needs it: without the system bus no wake or lock is heard of and every assertion is refused;
// without the session bus nothing is shown.
class KeepAwakeServices {
public:
    struct Buses {
        std::optional<Bus> system;
        std::optional<Bus> session;
    };
    // Where the readings come from; the program keeps the defaults.
    struct Sources {
        std::filesystem::path sysRoot = "/sys";
        ClockChangeMonitor::Sources clock;
        std::optional<std::string> x11Display;  // the X display to ask for the idle time
    };

    // How often the thermal zones are read. Linux tells of no change, so this is a poll; at this
    // pace the idle program wakes for it three times a minute, and heat builds slower than that.
    static constexpr std::chrono::seconds thermalInterval{20};

    // The system bus and the user's session bus, each when it can be opened.
    static Buses openBuses();
    // What the program runs with: /sys, /etc, TZ and DISPLAY of this process.
    static Sources systemSources();

    // Attaches the buses to `loop`, which must outlive this.
    KeepAwakeServices(EventLoop& loop, Buses buses, Sources sources);
    ~KeepAwakeServices();
    KeepAwakeServices(const KeepAwakeServices&) = delete;
    KeepAwakeServices& operator=(const KeepAwakeServices&) = delete;

    std::shared_ptr<PowerAssertionProviding> assertions() const;
    // The model's view of these services; `clock` and `mainQueue` must outlive the model too.
    KeepAwakeSystem system(WallClock& clock, MainQueue& mainQueue);
    // The user's input idle time, as the desktop tells it.
    InputIdleTime& idleTime() { return m_idleTime; }
    // The desktop's notifications; absent without a session bus.
    UserNotificationCenter* notifications() const { return m_notifications.get(); }
    // The buses, each driven by the loop; absent when it could not be opened.
    Bus* systemBus() { return m_buses.system ? &*m_buses.system : nullptr; }
    Bus* sessionBus() { return m_buses.session ? &*m_buses.session : nullptr; }
    // The end actions of a session, on these buses.
    BuiltInEndActions& endActions() { return *m_endActions; }

private:
    Buses m_buses;
    std::unique_ptr<PowerInhibitors> m_inhibitors;
    std::shared_ptr<SystemPowerAssertions> m_assertions;
    SystemPowerSource m_power;
    ThermalStateWatcher m_thermal;
    ClockChangeMonitor m_clockChanges;
    std::unique_ptr<LogindEventMonitor> m_events;
    IdleTimeReader m_idleTime;
    std::unique_ptr<FreedesktopNotifications> m_notifications;
    std::unique_ptr<SystemEndActions> m_endActions;
};

}  // namespace beamwisp
