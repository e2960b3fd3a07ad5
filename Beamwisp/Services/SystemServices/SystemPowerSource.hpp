#pragma once

#include "Beamwisp/Services/SystemServices/PowerSource.hpp"
#include "Linux/Power/PowerSourceWatcher.hpp"
#include "Linux/Power/PowerSupplyReader.hpp"

#include <memory>

namespace beamwisp {

// The power source from /sys, with changes from the kernel's power-supply events and UPower.
class SystemPowerSource final : public PowerSource {
public:
    // `loop` and `system` (which may be absent) must outlive this. Tests pass a fixture tree's
    // reader and their own event socket.
    SystemPowerSource(EventLoop& loop, Bus* system, PowerSupplyReader reader = PowerSupplyReader(),
                      PowerSourceWatcher::MonitorFactory makeMonitor = {});

    PowerReading currentReading() override { return m_reader.read(); }
    void start(std::function<void()> onChange) override;
    void stop() override { m_watcher.reset(); }

private:
    EventLoop& m_loop;
    Bus* m_system;
    PowerSupplyReader m_reader;
    PowerSourceWatcher::MonitorFactory m_makeMonitor;
    std::unique_ptr<PowerSourceWatcher> m_watcher;
};

}  // namespace beamwisp
