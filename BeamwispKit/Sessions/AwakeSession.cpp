/*
 * Answers how much of a session is left and converts it to and from JSON. Everything about time
 * derives from endDate, which is absent for a session without end; each query handles that case
 * before it compares. isExpired builds on remaining, so both agree on the moment of the end.
 */
#include "BeamwispKit/Sessions/AwakeSession.hpp"

#include "BeamwispKit/Support/HashCombine.hpp"

#include <algorithm>

namespace beamwisp {

std::optional<double> AwakeSession::remaining(Date now) const {
    const std::optional<Date> end = endDate();
    if (!end) return std::nullopt;
    return std::max(end->secondsSince(now), 0.0);
}

bool AwakeSession::endsTooFarAhead(Date now) const {
    const std::optional<Date> end = endDate();
    if (!end) return false;
    // Written so that a date that is no number counts as too far.
    if (!(start <= AwakeDuration::latestEnd(now))) return true;
    // Measured from the later of the two: a week-long session starting an hour ahead of now ends a
    // week and an hour from now, and still passes.
    return !(*end <= AwakeDuration::latestEnd(std::max(start, now)));
}

bool AwakeSession::isExpired(Date now) const {
    const std::optional<double> left = remaining(now);
    // Exact comparison is enough because remaining holds a passed end at exactly 0.
    return left && *left == 0;
}

OrderedJSON AwakeSession::toJSON(JSONDateForm dateForm) const {
    return JSONObjectWriter(dateForm)
        .date("start", start)
        .value("duration", duration.toJSON(dateForm))
        .boolean("keepDisplayOn", keepDisplayOn)
        .json();
}

AwakeSession AwakeSession::fromJSON(const OrderedJSON& json, JSONDateForm dateForm) {
    const JSONObjectReader object(json, dateForm);
    return AwakeSession{
        .start = object.date("start"),
        .duration = AwakeDuration::fromJSON(object.value("duration"), dateForm),
        .keepDisplayOn = object.boolean("keepDisplayOn"),
    };
}

}  // namespace beamwisp

// Combines the same three fields that == compares, so equal sessions hash alike.
std::size_t std::hash<beamwisp::AwakeSession>::operator()(const beamwisp::AwakeSession& session) const noexcept {
    return beamwisp::combinedHash(session.start, session.duration, session.keepDisplayOn);
}
