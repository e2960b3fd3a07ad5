#pragma once

#include "Foundation/Calendar.hpp"
#include "Foundation/Date.hpp"

// The next time a clock time comes round.
namespace beamwisp::UntilTime {

// The first hour:minute:00 strictly after `after`: later that day, else the same wall time a
// calendar day later (so daylight-saving changes keep the clock time).
Date next(int hour, int minute, Date after, const Calendar& calendar);

// The same with the hour and minute that `matching` shows in the calendar.
Date next(Date matching, Date after, const Calendar& calendar);

}  // namespace beamwisp::UntilTime
