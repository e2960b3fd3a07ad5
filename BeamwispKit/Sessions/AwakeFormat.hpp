#pragma once

#include "Foundation/Calendar.hpp"
#include "Foundation/Date.hpp"

#include <span>
#include <string>

// Texts that show durations, end times and countdowns to people.
namespace beamwisp::AwakeFormat {

// The time of day in the locale's short time style, in the calendar's zone ("9:41\u202FAM" in en_US).
std::string clock(Date date, const Calendar& calendar, const Locale& locale);

// The clock text followed by " today", " tomorrow", or the abbreviated weekday, day and month
// for any other day (past days included). The day count is calendar days between starts of day.
std::string endTime(Date date, Date now, const Calendar& calendar, const Locale& locale);

// "1 minute", "45 minutes", "1 hour", "2 hours 30 minutes"; negative counts read as 0.
std::string longDuration(long long minutes);

// "45m", "2h", "1h 30m"; negative counts read as 0.
std::string shortDuration(long long minutes);
// The short durations in order, joined by ", "; empty for none.
std::string shortDurations(std::span<const long long> minutes);

// Whole seconds, a started second counting whole. Negative and NaN read as 0, and the count is
// held at the largest 64-bit value so no conversion overflows.
long long wholeSecondsUp(double seconds);

// Countdown text; a started second counts whole: "59s", "59m" up to 3540 s, then "1h 00m"
// (the minutes round up, and 3541 s already reads as a whole hour). Expects a finite
// number below 2^63.
std::string remaining(double seconds);

// How long the remaining() text for these seconds stays the same: up to the next whole second
// (60 s and less) or whole minute below, never less than 0.05 s; infinity once nothing is left.
double secondsUntilTextChanges(double seconds);

}  // namespace beamwisp::AwakeFormat
