#include "Linux/Power/PowerSourceWatcher.hpp"

#include "Linux/DBus/BusNames.hpp"
#include "Linux/Power/PowerSupplyReader.hpp"

namespace beamwisp {

PowerSourceWatcher::PowerSourceWatcher(EventLoop& loop, Bus* system, std::function<void()> onChange,
                                       MonitorFactory makeMonitor)
    : m_loop(loop),
      m_system(system),
      m_onChange(std::move(onChange)),
      m_makeMonitor(std::move(makeMonitor)) {
    if (!m_makeMonitor) {
        m_makeMonitor = [this](UeventMonitor::Callback callback) -> std::unique_ptr<UeventMonitor> {
            auto monitor = UeventMonitor::open(m_loop, "power_supply", std::move(callback));
            return monitor ? std::move(*monitor) : nullptr;
        };
    }
}

void PowerSourceWatcher::start() {
    if (isStarted()) return;
    // Each source calls through a copy, so a change handler that stops the watcher is safe.
    const auto changed = [onChange = m_onChange] { onChange(); };
    m_monitor = m_makeMonitor([changed](const Uevent&) { changed(); });
    if (m_system) {
        // UPower may start later: the subscription follows whoever owns the name.
        auto subscription =
            m_system->subscribe({"org.freedesktop.UPower", "", propertiesInterface, "PropertiesChanged"},
                                [changed](Message&) { changed(); });
        if (subscription) m_upower = std::move(*subscription);
    }
}

void PowerSourceWatcher::stop() {
    m_monitor.reset();
    m_upower.reset();
}

PowerReading PowerSourceWatcher::currentReading() { return PowerSupplyReader().read(); }

}  // namespace beamwisp
