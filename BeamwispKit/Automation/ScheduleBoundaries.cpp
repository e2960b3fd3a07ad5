#include "BeamwispKit/Automation/ScheduleBoundaries.hpp"

namespace beamwisp {

std::optional<Date> ScheduleBoundaries::earliest(const std::vector<Rule>& rules, Date after, const Calendar& calendar) {
    if (m_calendar != calendar) {
        m_found.clear();
        m_calendar = calendar;
    }
    // What a boundary reached or a clock set back makes stale is found afresh when asked for, and
    // the minutes no rule has any more are forgotten within a day.
    std::erase_if(m_found,
                  [after](const auto& entry) { return after < entry.second.from || entry.second.boundary <= after; });
    std::optional<Date> earliest;
    for (const Rule& rule : rules) {
        if (!rule.enabled) continue;
        for (const Condition& condition : rule.conditions) {
            const auto* schedule = condition.as<Condition::Schedule>();
            if (!schedule) continue;
            const std::optional<Date> boundary = next(schedule->window, after, calendar);
            if (boundary && (!earliest || *boundary < *earliest)) earliest = boundary;
        }
    }
    return earliest;
}

std::optional<Date> ScheduleBoundaries::next(const ScheduleWindow& window, Date after, const Calendar& calendar) {
    if (window.weekdays.empty()) return std::nullopt;
    const std::pair<std::int64_t, std::int64_t> minutes{window.start, window.end};
    if (const auto found = m_found.find(minutes); found != m_found.end()) return found->second.boundary;
    const std::optional<Date> boundary = window.nextBoundary(after, calendar);
    if (boundary) m_found.emplace(minutes, Found{after, *boundary});
    return boundary;
}

}  // namespace beamwisp
