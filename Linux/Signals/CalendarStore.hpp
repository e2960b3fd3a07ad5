#pragma once

#include "BeamwispKit/Automation/CalendarBusy.hpp"
#include "Foundation/Date.hpp"

#include <functional>
#include <memory>
#include <vector>

namespace beamwisp {

// The desktop's calendar store, as the calendar rules read it.
class CalendarStore {
public:
    virtual ~CalendarStore() = default;

    // Whether the store answers at all; without it there is nothing to read.
    virtual bool isAvailable() const = 0;
    // The events of every enabled calendar that overlap [from, to], recurring events expanded into
    // their occurrences, in the store's order.
    virtual std::vector<CalendarInterval> events(Date from, Date to) = 0;
    // Calls `changed` after events were added, changed or removed, until the returned handle goes.
    // It may call from another thread.
    virtual std::shared_ptr<void> observe(std::function<void()> changed) = 0;
};

}  // namespace beamwisp
