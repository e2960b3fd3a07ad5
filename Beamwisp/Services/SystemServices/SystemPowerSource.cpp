#include "Beamwisp/Services/SystemServices/SystemPowerSource.hpp"

namespace beamwisp {

SystemPowerSource::SystemPowerSource(EventLoop& loop, Bus* system, PowerSupplyReader reader,
                                     PowerSourceWatcher::MonitorFactory makeMonitor)
    : m_loop(loop),
      m_system(system),
      m_reader(std::move(reader)),
      m_makeMonitor(std::move(makeMonitor)) {}

void SystemPowerSource::start(std::function<void()> onChange) {
    // The watcher takes its handler when made, so a new handler means a new watcher.
    m_watcher = std::make_unique<PowerSourceWatcher>(m_loop, m_system, std::move(onChange), m_makeMonitor);
    m_watcher->start();
}

}  // namespace beamwisp
