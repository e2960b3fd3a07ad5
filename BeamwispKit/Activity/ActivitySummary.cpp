/*
 * Spreads activity spans over calendar days and words a length of time in short form. The day list
 * is built first; each usable record is then clipped against every day in it, so one span can add
 * to several days under its holder kind.
 */
#include "BeamwispKit/Activity/ActivitySummary.hpp"

#include "Foundation/Numbers.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace beamwisp::ActivitySummary {

std::vector<ActivityDay> days(std::span<const ActivityRecord> records, Date endingAt, int dayCount,
                              const Calendar& calendar) {
    const Date today = calendar.startOfDay(endingAt);
    std::vector<ActivityDay> result;
    for (int offset = 1 - dayCount; offset <= 0; ++offset) {
        if (const auto day = calendar.adding(CalendarComponent::day, offset, today)) result.push_back({*day, {}});
    }
    for (const ActivityRecord& record : records) {
        if (record.kind != ActivityRecord::Kind::span || !record.holderKind || !record.end ||
            !(*record.end > record.date)) {
            continue;
        }
        for (ActivityDay& day : result) {
            const auto dayEnd = calendar.adding(CalendarComponent::day, 1, day.day);
            if (!dayEnd) continue;
            const Date from = std::max(day.day, record.date);
            // A span from 23:00 to 01:00 gives 3600 seconds to each of two days. For a day it
            // misses, `to` is not after `from`.
            const Date to = std::min({*dayEnd, *record.end, endingAt});
            if (to > from) day.seconds[*record.holderKind] += to.secondsSince(from);
        }
    }
    return result;
}

std::string hoursText(double seconds) {
    const long long minutes = saturatingInt64(std::round(seconds / 60));
    char text[64];
    // Rounding comes before the choice of form, so 3599 seconds become 60 minutes and read "1h".
    if (minutes <= 59) {
        std::snprintf(text, sizeof text, "%lldm", minutes);
    } else if (minutes % 60 == 0) {
        std::snprintf(text, sizeof text, "%lldh", minutes / 60);
    } else {
        std::snprintf(text, sizeof text, "%lldh %02lldm", minutes / 60, minutes % 60);
    }
    return text;
}

}  // namespace beamwisp::ActivitySummary
