#include "BeamwispKit/Sessions/UntilTime.hpp"

namespace beamwisp::UntilTime {
namespace {

// hour:minute:00 on the calendar day of `day`; absent when the calendar cannot read or form it.
std::optional<Date> onDayOf(Date day, int hour, int minute, const Calendar& calendar) {
    const DateComponents components = calendar.components(day);
    // A date the calendar cannot read has no day to put the clock time on.
    if (!components.year) return std::nullopt;
    DateComponents wanted;
    wanted.year = components.year;
    wanted.month = components.month;
    wanted.day = components.day;
    wanted.hour = hour;
    wanted.minute = minute;
    wanted.second = 0;
    return calendar.date(wanted);
}

}  // namespace

Date next(int hour, int minute, Date after, const Calendar& calendar) {
    const Date candidate = onDayOf(after, hour, minute, calendar).value_or(after);
    if (candidate > after) return candidate;
    // Formed again on the next day rather than a day added to the candidate: where a
    // daylight-saving gap moved today's time, the next day has no gap to move it.
    if (const std::optional<Date> tomorrow = calendar.adding(CalendarComponent::day, 1, after)) {
        if (const std::optional<Date> date = onDayOf(*tomorrow, hour, minute, calendar); date && *date > after)
            return *date;
    }
    return calendar.adding(CalendarComponent::day, 1, candidate).value_or(candidate.adding(86400));
}

Date next(Date matching, Date after, const Calendar& calendar) {
    const DateComponents shown = calendar.components(matching);
    return next(shown.hour.value_or(0), shown.minute.value_or(0), after, calendar);
}

}  // namespace beamwisp::UntilTime
