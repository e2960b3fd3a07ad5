#pragma once

#include "BeamwispKit/Alerts/AlertSettings.hpp"
#include "BeamwispKit/Alerts/SessionAlertKind.hpp"
#include "BeamwispKit/KeepAwake/Holder.hpp"
#include "Foundation/Calendar.hpp"
#include "Foundation/Date.hpp"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace beamwisp {

// A notification to schedule for the manual session.
struct PlannedAlert {
    SessionAlertKind kind;
    Date fireDate;
    std::string title;
    std::string body;

    friend bool operator==(const PlannedAlert&, const PlannedAlert&) = default;
};

// Decides the one notification, if any, that the manual session should have pending.
namespace AlertPlanner {

// For a timed manual session: the ending-soon alert endingSoonLead before its expiry, when that
// is strictly after now and the setting is on. For a manual session without end: a reminder
// reminderHours after the anchor (the session's start when there is none), but never in the
// past or within the next minute, when reminders are on. Nothing for any other holder.
std::vector<PlannedAlert> plan(const std::optional<Holder>& manual, std::optional<Date> reminderAnchor,
                               const AlertSettings& settings, Date now, const Calendar& calendar, const Locale& locale);

}  // namespace AlertPlanner

}  // namespace beamwisp

template <>
struct std::hash<beamwisp::PlannedAlert> {
    std::size_t operator()(const beamwisp::PlannedAlert& alert) const noexcept;
};
