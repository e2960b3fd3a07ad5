#include "Beamwisp/Views/Panel/CountdownSchedule.hpp"

#include <algorithm>
#include <cmath>

namespace beamwisp {
namespace {

// Remaining times within a millisecond of a whole second count as that second, so an instant
// computed from the end reads back as the boundary it was made for.
constexpr double tolerance = 0.001;
// Redraws come no closer together than this.
constexpr double minimumStep = 0.05;

// How much remaining time the next change leaves: whole seconds in the last minute, whole
// minutes before.
double remainingAtNextChange(double remaining) {
    if (remaining <= 60 + tolerance) return std::ceil(remaining - tolerance) - 1;
    return (std::ceil(remaining / 60 - tolerance / 60) - 1) * 60;
}

}  // namespace

std::optional<Date> CountdownSchedule::next(Date current) const {
    const double remaining = m_end.secondsSince(current);
    if (!(remaining > 0)) return std::nullopt;
    const Date boundary = m_end.adding(-std::max(0.0, remainingAtNextChange(remaining)));
    return std::max(boundary, current.adding(minimumStep));
}

}  // namespace beamwisp
