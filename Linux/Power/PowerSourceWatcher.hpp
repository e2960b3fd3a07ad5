#pragma once

#include "BeamwispKit/Safety/PowerReading.hpp"
#include "Linux/DBus/Bus.hpp"
#include "Linux/Power/UeventMonitor.hpp"

#include <functional>
#include <memory>

namespace beamwisp {

// Calls `onChange` whenever the power source may have changed: on the kernel's power-supply
// events and, where UPower runs, on its property changes. It never polls; the owner reads the
// new state with `currentReading`.
class PowerSourceWatcher {
public:
    // How the kernel's events are listened to; tests hand in their own socket.
    using MonitorFactory = std::function<std::unique_ptr<UeventMonitor>(UeventMonitor::Callback)>;

    // `system` may be absent; both it and `loop` must outlive the watcher.
    PowerSourceWatcher(EventLoop& loop, Bus* system, std::function<void()> onChange, MonitorFactory makeMonitor = {});
    // Does nothing when started already, or when neither source can be listened to.
    void start();
    // Does nothing when stopped.
    void stop();
    bool isStarted() const { return m_monitor || m_upower; }

    // The power source of this moment, from /sys.
    static PowerReading currentReading();

private:
    EventLoop& m_loop;
    Bus* m_system;
    std::function<void()> m_onChange;
    MonitorFactory m_makeMonitor;
    std::unique_ptr<UeventMonitor> m_monitor;
    BusSlot m_upower;
};

}  // namespace beamwisp
