#include "BeamwispKit/Sessions/AwakeFormat.hpp"

#include "Foundation/DateFormatting.hpp"

// The texts with times of day, apart from the durations: they need the calendar and the
// locale's formats, which a program that writes no times should not link.
namespace beamwisp::AwakeFormat {

std::string clock(Date date, const Calendar& calendar, const Locale& locale) {
    return DateFormatting::shortTime(date, calendar, locale);
}

std::string endTime(Date date, Date now, const Calendar& calendar, const Locale& locale) {
    const std::string time = clock(date, calendar, locale);
    const std::optional<long long> days = calendar.daysBetweenStartsOfDay(now, date);
    if (days == 1) return time + " tomorrow";
    if (!days || *days == 0) return time + " today";
    return time + " " + DateFormatting::skeleton(date, "EEEdMMM", calendar, locale);
}

}  // namespace beamwisp::AwakeFormat
