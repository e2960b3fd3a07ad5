#pragma once

#include "BeamwispKit/Automation/Rule.hpp"
#include "Foundation/Calendar.hpp"
#include "Foundation/Date.hpp"

#include <cstdint>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace beamwisp {

// The schedule boundaries of the rules, each found once and remembered until it is reached.
// Finding one reads the calendar for several days, which costs far more than judging every rule
// once; yet a window's next boundary depends only on its opening and closing minutes (whether it
// has weekdays aside), the calendar and the moment asked about, and stays the same for every
// moment from the one it was found at up to itself. So rules that share their minutes share one
// boundary, and asking again before it is reached, in the same calendar, finds nothing anew.
// Asking in another calendar (a new time zone, another first weekday) or before the moment a
// boundary was found at (the clock set back) finds it afresh.
class ScheduleBoundaries {
public:
    // The earliest boundary strictly after `after` of the schedule conditions of the enabled
    // rules, as ScheduleWindow::nextBoundary gives each; absent when none has one.
    std::optional<Date> earliest(const std::vector<Rule>& rules, Date after, const Calendar& calendar);

private:
    struct Found {
        Date from;      // the moment it was found after
        Date boundary;  // the first boundary after it
    };

    std::optional<Date> next(const ScheduleWindow& window, Date after, const Calendar& calendar);

    std::optional<Calendar> m_calendar;
    // By the opening and closing minute.
    std::map<std::pair<std::int64_t, std::int64_t>, Found> m_found;
};

}  // namespace beamwisp
