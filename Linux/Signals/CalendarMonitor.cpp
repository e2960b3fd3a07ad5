/*
 * Holds a window of calendar events, filled by start, by a direct reload and by store changes,
 * which are passed to the main queue before they touch the monitor.
 */
#include "Linux/Signals/CalendarMonitor.hpp"

#include "Foundation/MainQueue.hpp"

namespace beamwisp {

CalendarMonitor::CalendarMonitor(std::unique_ptr<CalendarStore> store, std::function<Date()> now)
    : m_store(std::move(store)),
      m_now(std::move(now)) {}

CalendarMonitor::~CalendarMonitor() { stop(); }

void CalendarMonitor::start() {
    // The weak pointer is tested on the main queue, before `this` is used, since the monitor may
    // be destroyed while a change waits there.
    m_observation = m_store->observe([this, alive = std::weak_ptr<bool>(m_alive)] {
        MainQueue::shared().async([this, alive] {
            if (!alive.expired()) storeChanged();
        });
    });
    reload(m_now());
}

void CalendarMonitor::stop() {
    m_observation.reset();
    m_events.clear();
}

void CalendarMonitor::reload(Date date) {
    if (!m_store->isAvailable()) {
        m_events.clear();
        return;
    }
    m_events = m_store->events(date.adding(-windowBefore), date.adding(windowAfter));
    m_loadedAt = date;
}

void CalendarMonitor::storeChanged() {
    reload(m_now());
    if (onChange) onChange();
}

}  // namespace beamwisp
