#include "BeamwispKit/Sessions/UntilTime.hpp"

namespace beamwisp::UntilTime {

Date next(int hour, int minute, Date after, const Calendar& calendar) {
    const Date candidate = calendar.dateBySettingTime(hour, minute, 0, after).value_or(after);
    if (candidate > after) return candidate;
    // Formed again on the next day rather than a day added to the candidate: where a
    // daylight-saving gap moved today's time, the next day has no gap to move it.
    if (const std::optional<Date> tomorrow = calendar.adding(CalendarComponent::day, 1, after)) {
        if (const std::optional<Date> date = calendar.dateBySettingTime(hour, minute, 0, *tomorrow);
            date && *date > after)
            return *date;
    }
    return calendar.adding(CalendarComponent::day, 1, candidate).value_or(candidate.adding(86400));
}

Date next(Date matching, Date after, const Calendar& calendar) {
    const DateComponents shown = calendar.components(matching);
    return next(shown.hour.value_or(0), shown.minute.value_or(0), after, calendar);
}

}  // namespace beamwisp::UntilTime
