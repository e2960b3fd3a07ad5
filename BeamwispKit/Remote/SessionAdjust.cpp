/*
 * Decides whether a change in minutes starts, stops or leaves the manual session; it changes
 * nothing itself and only returns the decision.
 */
#include "BeamwispKit/Remote/SessionAdjust.hpp"

#include "BeamwispKit/Support/HashCombine.hpp"

#include <algorithm>

namespace beamwisp::SessionAdjust {

Outcome adjust(const Holder* manual, long long minutes, Date now) {
    if (minutes == 0) return Outcome::unchanged();
    // In floating point, so no count of minutes can overflow.
    const double seconds = static_cast<double>(minutes) * 60;
    if (!manual || !manual->expiry) {
        if (minutes < 0) return Outcome::unchanged();
        if (!manual) return Outcome::start(AwakeDuration::minutes(minutes));
        return Outcome::start(AwakeDuration::until(now.adding(seconds)));
    }
    // With an expiry of 10:30 and now 10:00, -29 minutes gives 10:01, exactly 60 s away, and still
    // starts; -30 gives 10:00 and stops.
    const Date end = std::max(*manual->expiry, now).adding(seconds);
    if (end.secondsSince(now) < 60) return Outcome::stop();
    return Outcome::start(AwakeDuration::until(end));
}

}  // namespace beamwisp::SessionAdjust

std::size_t std::hash<beamwisp::SessionAdjust::Outcome>::operator()(
    const beamwisp::SessionAdjust::Outcome& outcome) const noexcept {
    return beamwisp::combinedHash(static_cast<int>(outcome.kind()), outcome.duration());
}
