#pragma once

#include "Linux/Signals/CalendarStore.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace beamwisp {

// Keeps the calendar events around the current time and loads them again when the store changes.
// A change of the store reaches the monitor on a later turn of the main queue, and nothing at all
// once the monitor is gone. Main thread only.
class CalendarMonitor {
public:
    // `now` is the clock a store change reloads with.
    CalendarMonitor(std::unique_ptr<CalendarStore> store, std::function<Date()> now);
    ~CalendarMonitor();
    CalendarMonitor(const CalendarMonitor&) = delete;
    CalendarMonitor& operator=(const CalendarMonitor&) = delete;

    // Called after each reload that a store change caused.
    std::function<void()> onChange;

    // Observes the store and loads the events around now.
    void start();
    // Stops observing and forgets the events; `loadedAt` stays.
    void stop();
    // Loads the events from 12 hours before `date` to 36 hours after it. Without access to the
    // store it forgets the events and keeps `loadedAt`.
    void reload(Date date);

    const std::vector<CalendarInterval>& events() const { return m_events; }
    std::optional<Date> loadedAt() const { return m_loadedAt; }

    static constexpr double windowBefore = 43'200;
    static constexpr double windowAfter = 129'600;

private:
    void storeChanged();

    std::unique_ptr<CalendarStore> m_store;
    std::function<Date()> m_now;
    std::shared_ptr<void> m_observation;
    std::vector<CalendarInterval> m_events;
    std::optional<Date> m_loadedAt;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace beamwisp
