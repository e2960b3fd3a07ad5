#pragma once

#include "Foundation/Calendar.hpp"
#include "Foundation/Date.hpp"

#include <optional>

namespace beamwisp {

// The moment that conditions are judged at, with the calendar that places it. The wall-clock
// reading (weekday, hour, minute) is taken once, when the first schedule asks for it, so a pass
// over many rules builds one calendar at most. The calendar must outlive the clock.
class ConditionClock {
public:
    ConditionClock(Date now, const Calendar& calendar) : m_now(now), m_calendar(calendar) {}

    Date now() const { return m_now; }
    const Calendar& calendar() const { return m_calendar; }
    // The calendar's components of now; all absent for a date the calendar cannot read.
    const DateComponents& local() const;

private:
    Date m_now;
    const Calendar& m_calendar;
    mutable std::optional<DateComponents> m_local;
};

}  // namespace beamwisp
