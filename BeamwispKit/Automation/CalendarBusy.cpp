/*
 * Tells from a list of events whether a moment falls inside a busy one and when that answer could
 * next change. Both functions filter through isBusy, so a boundary is reported only for an event
 * that inEvent would count.
 */
#include "BeamwispKit/Automation/CalendarBusy.hpp"

#include "BeamwispKit/Support/HashCombine.hpp"

#include <algorithm>

namespace beamwisp::CalendarBusy {
namespace {

bool isBusy(const CalendarInterval& interval) {
    return !interval.isAllDay && !interval.isFree && interval.end > interval.start;
}

}  // namespace

bool inEvent(const std::vector<CalendarInterval>& intervals, Date date) {
    return std::any_of(intervals.begin(), intervals.end(), [date](const CalendarInterval& interval) {
        return isBusy(interval) && interval.start <= date && date < interval.end;
    });
}

std::optional<Date> nextBoundary(const std::vector<CalendarInterval>& intervals, Date after) {
    std::optional<Date> earliest;
    for (const CalendarInterval& interval : intervals) {
        if (!isBusy(interval)) continue;
        for (const Date boundary : {interval.start, interval.end}) {
            // With events from 9 to 10 and 10 to 11, asking at 9 gives 10 and asking at 10 gives
            // 11, so repeated calls move forward.
            if (boundary > after && (!earliest || boundary < *earliest)) earliest = boundary;
        }
    }
    return earliest;
}

}  // namespace beamwisp::CalendarBusy

std::size_t std::hash<beamwisp::CalendarInterval>::operator()(
    const beamwisp::CalendarInterval& interval) const noexcept {
    return beamwisp::combinedHash(interval.start, interval.end, interval.isAllDay, interval.isFree);
}
