#pragma once

#include "Linux/Signals/CalendarStore.hpp"

#include <memory>

namespace beamwisp {

// The desktop's calendar store, Evolution Data Server, through libecal: the events of every
// enabled calendar, recurring events expanded into their occurrences. An event is free when it
// is transparent and all-day when its start is a date. Changes come from a live view of each
// calendar (added, modified, removed), on the thread that runs GLib's main context, which under
// Qt's event loop is the main thread. No GLib type leaves this file pair. Built into the calendar
// module (CalendarModule.hpp), which the application loads when it first reads a calendar.
class EdsCalendarStore final : public CalendarStore {
public:
    // Connects to the source registry on the session bus; a store that isn't there reads as
    // unavailable, with no events.
    EdsCalendarStore();
    ~EdsCalendarStore() override;

    bool isAvailable() const override;
    std::vector<CalendarInterval> events(Date from, Date to) override;
    std::shared_ptr<void> observe(std::function<void()> changed) override;

    // Runs what GLib's default main context has ready (for programs without Qt's loop, and tests).
    static void dispatchPending();

private:
    struct Connection;
    std::unique_ptr<Connection> m_connection;
};

}  // namespace beamwisp
