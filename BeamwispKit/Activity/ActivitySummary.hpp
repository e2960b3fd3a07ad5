#pragma once

#include "BeamwispKit/Activity/ActivityDay.hpp"
#include "BeamwispKit/Activity/ActivityRecord.hpp"
#include "Foundation/Calendar.hpp"
#include "Foundation/Date.hpp"

#include <span>
#include <string>
#include <vector>

// Awake time per day for the history's chart, and its short text.
namespace beamwisp::ActivitySummary {

// The `dayCount` calendar days up to the one holding `endingAt`, earliest first, with the time of every
// span that has a holder kind and an end after its start split among them at the calendar's
// midnights, so a day across a daylight-saving change has 23 or 25 hours. Time after `endingAt`
// and before the first day is not counted; events add nothing. A day the calendar cannot give is
// left out.
std::vector<ActivityDay> days(std::span<const ActivityRecord> records, Date endingAt, int dayCount,
                              const Calendar& calendar);

// The seconds rounded to whole minutes, halves away from zero: "45m" up to 59 minutes, then "2h"
// for whole hours and "1h 05m" otherwise.
std::string hoursText(double seconds);

}  // namespace beamwisp::ActivitySummary
