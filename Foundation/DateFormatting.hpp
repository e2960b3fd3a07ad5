#pragma once

#include "Foundation/Calendar.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace beamwisp::DateFormatting {

// The locale's short time style, no date part ("9:41\u202FAM" in en_US with ICU 72, "09:41" in de_DE),
// in the calendar's time zone.
std::string shortTime(Date date, const Calendar& calendar, const Locale& locale);
// The locale's medium date and short time styles together ("Mar 1, 2025, 5:45\u202FPM" in en_US).
std::string mediumDateShortTime(Date date, const Calendar& calendar, const Locale& locale);

// Formats with the locale's best pattern for an ICU skeleton ("EEEdMMM" gives "Fri, Jun 14" in en_US).
// Both give empty text for a date outside the calendar's supported range (see Calendar).
std::string skeleton(Date date, std::string_view skeleton, const Calendar& calendar, const Locale& locale);

// Format-context symbols, Sunday first (seven entries) or January first (twelve entries).
std::vector<std::string> weekdaySymbols(const Locale& locale);       // "Sunday"
std::vector<std::string> shortWeekdaySymbols(const Locale& locale);  // "Sun"
// Stand-alone symbols, as a label shows a weekday on its own, Sunday first.
std::vector<std::string> standaloneWeekdaySymbols(const Locale& locale);           // "Sunday"
std::vector<std::string> veryShortStandaloneWeekdaySymbols(const Locale& locale);  // "S"
std::vector<std::string> monthSymbols(const Locale& locale);                       // "January"
std::vector<std::string> shortMonthSymbols(const Locale& locale);                  // "Jan"

}  // namespace beamwisp::DateFormatting
