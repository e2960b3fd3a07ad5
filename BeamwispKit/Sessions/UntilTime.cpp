#include "BeamwispKit/Sessions/UntilTime.hpp"

namespace beamwisp::UntilTime {

Date next(int hour, int minute, Date after, const Calendar& calendar) {
    const DateComponents day = calendar.components(after);
    DateComponents wanted;
    wanted.year = day.year;
    wanted.month = day.month;
    wanted.day = day.day;
    wanted.hour = hour;
    wanted.minute = minute;
    wanted.second = 0;
    // A date the calendar cannot read has no day to put the clock time on.
    const std::optional<Date> formed = day.year ? calendar.date(wanted) : std::nullopt;
    const Date candidate = formed.value_or(after);
    if (candidate > after) return candidate;
    return calendar.adding(CalendarComponent::day, 1, candidate).value_or(candidate.adding(86400));
}

Date next(Date matching, Date after, const Calendar& calendar) {
    const DateComponents shown = calendar.components(matching);
    return next(shown.hour.value_or(0), shown.minute.value_or(0), after, calendar);
}

}  // namespace beamwisp::UntilTime
