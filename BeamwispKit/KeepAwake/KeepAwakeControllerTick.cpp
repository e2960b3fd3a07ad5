// The passage of time inside the controller: its next deadline and its tick.
#include "BeamwispKit/KeepAwake/KeepAwakeController.hpp"

#include "BeamwispKit/Support/EarliestDateAfter.hpp"

#include <algorithm>
#include <iterator>

namespace beamwisp {

std::optional<Date> KeepAwakeController::nextMidnight(Date after, const Calendar& calendar) {
    const std::optional<Date> dayLater = calendar.adding(CalendarComponent::day, 1, calendar.startOfDay(after));
    if (!dayLater) return std::nullopt;
    // Where a day starts after 00:00 (midnight skipped by a clock change), a day later is not
    // the next day's start; its own start of day is.
    return calendar.startOfDay(*dayLater);
}

std::optional<Date> KeepAwakeController::nextDeadline(Date after, const Calendar& calendar) const {
    EarliestDateAfter earliest(after);
    for (const Holder& holder : activeHolders(after)) earliest.offer(holder.expiry);
    earliest.offer(m_automaticSuspendedUntil);
    // An until session's label changes its day word at midnight, whether or not it is active.
    const Holder* manual = manualHolder();
    const std::optional<Date> end = manual && manual->duration ? manual->duration->untilDate() : std::nullopt;
    if (end) {
        if (const std::optional<Date> midnight = nextMidnight(after, calendar); midnight && *end > *midnight) {
            earliest.offer(*midnight);
        }
    }
    return earliest.date();
}

std::vector<Holder> KeepAwakeController::tick(Date at, const Calendar& calendar, const Locale& locale) {
    if (m_automaticSuspendedUntil && *m_automaticSuspendedUntil <= at) {
        m_automaticSuspendedUntil.reset();
        appendEvent(KeepAwakeEvent::Kind::resumed, "Automatic holders resumed at midnight", at);
    }
    relabelManual(at, calendar, locale);

    std::vector<Holder> lapsed;
    // Moves the lapsed holders out in list order; the others keep theirs.
    const auto kept = std::stable_partition(m_holders.begin(), m_holders.end(),
                                            [at](const Holder& holder) { return !holder.isExpired(at); });
    std::move(kept, m_holders.end(), std::back_inserter(lapsed));
    m_holders.erase(kept, m_holders.end());
    for (const Holder& holder : lapsed) appendEvent(KeepAwakeEvent::Kind::expired, holder.label, at);
    return lapsed;
}

void KeepAwakeController::relabelManual(Date at, const Calendar& calendar, const Locale& locale) {
    Holder* manual = manualHolder();
    if (!manual || !manual->duration) return;
    manual->label = Holder::manualLabel(*manual->duration, at, calendar, locale);
}

}  // namespace beamwisp
