/*
 * Picks at most one alert for a manual session, by whether it has an expiry: an ending-soon notice
 * with one, a reminder without. The functions here keep no state; the caller passes in the current
 * time, the settings and the reminder's anchor.
 */
#include "BeamwispKit/Alerts/AlertPlanner.hpp"

#include "BeamwispKit/Sessions/AwakeFormat.hpp"
#include "BeamwispKit/Support/HashCombine.hpp"

#include <algorithm>

namespace beamwisp::AlertPlanner {
namespace {

// A reminder never fires in the past or within the next minute.
constexpr double reminderMinimumDelay = 60;

std::vector<PlannedAlert> reminderPlan(const Holder& manual, std::optional<Date> reminderAnchor,
                                       const AlertSettings& settings, Date now) {
    if (!settings.reminder) return {};
    const Date anchor = reminderAnchor.value_or(manual.start);
    // An overdue reminder is moved to a minute from now: with anchor 08:00, 4 hours and now 13:00,
    // 12:00 gives way to 13:01.
    const Date fireDate = std::max(anchor.adding(settings.reminderHours * 3600.0), now.adding(reminderMinimumDelay));
    return {PlannedAlert{SessionAlertKind::stillAwake, fireDate, "Still keeping your computer awake",
                         "No end time is set. Keep it awake, or let it sleep as usual?"}};
}

std::vector<PlannedAlert> endingSoonPlan(Date expiry, const AlertSettings& settings, Date now, const Calendar& calendar,
                                         const Locale& locale) {
    const Date fireDate = expiry.adding(-AlertSettings::endingSoonLead);
    // Once the lead time has begun nothing is planned, rather than a late alert. The 5 minutes in
    // the title is fixed text and does not follow endingSoonLead.
    if (!settings.endingSoon || fireDate <= now) return {};
    return {PlannedAlert{SessionAlertKind::endingSoon, fireDate, "5 minutes of awake time left",
                         "Your computer can sleep after " + AwakeFormat::clock(expiry, calendar, locale) + "."}};
}

}  // namespace

std::vector<PlannedAlert> plan(const std::optional<Holder>& manual, std::optional<Date> reminderAnchor,
                               const AlertSettings& settings, Date now, const Calendar& calendar,
                               const Locale& locale) {
    if (!manual || manual->kind != HolderKind::manual) return {};
    if (!manual->expiry) return reminderPlan(*manual, reminderAnchor, settings, now);
    return endingSoonPlan(*manual->expiry, settings, now, calendar, locale);
}

}  // namespace beamwisp::AlertPlanner

std::size_t std::hash<beamwisp::PlannedAlert>::operator()(const beamwisp::PlannedAlert& alert) const noexcept {
    return beamwisp::combinedHash(alert.kind, alert.fireDate, alert.title, alert.body);
}
