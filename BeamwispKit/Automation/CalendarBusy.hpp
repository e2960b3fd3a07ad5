#pragma once

#include "Foundation/Date.hpp"

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

namespace beamwisp {

// One event of the user's calendars, as far as being busy is concerned.
struct CalendarInterval {
    Date start;
    Date end;
    bool isAllDay = false;
    bool isFree = false;  // the event's availability is free: it does not make the user busy

    friend bool operator==(const CalendarInterval&, const CalendarInterval&) = default;
};

// Whether the user is in an event, and when that next changes. Only busy events count: not
// all-day, not free, and ending after they start.
namespace CalendarBusy {

// A busy event with start ≤ date < end.
bool inEvent(const std::vector<CalendarInterval>& intervals, Date date);

// The earliest start or end of a busy event strictly after the date.
std::optional<Date> nextBoundary(const std::vector<CalendarInterval>& intervals, Date after);

}  // namespace CalendarBusy

}  // namespace beamwisp

template <>
struct std::hash<beamwisp::CalendarInterval> {
    std::size_t operator()(const beamwisp::CalendarInterval& interval) const noexcept;
};
