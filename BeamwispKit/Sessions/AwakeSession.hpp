#pragma once

#include "BeamwispKit/Sessions/AwakeDuration.hpp"
#include "BeamwispKit/Storage/JSONCoding.hpp"
#include "BeamwispKit/Storage/OrderedJSON.hpp"
#include "Foundation/Date.hpp"

#include <cstddef>
#include <functional>
#include <optional>

namespace beamwisp {

// A started keep-awake session.
struct AwakeSession {
    Date start;
    AwakeDuration duration;
    bool keepDisplayOn = false;

    std::optional<Date> endDate() const { return duration.endDate(start); }
    // Seconds left, never below 0; absent for a session without end.
    std::optional<double> remaining(Date now) const;
    // True when it ends more than a week (AwakeDuration::latestEnd) after the later of now and its
    // own start, or starts more than a week ahead of now: no session is started or moved so, so a
    // stored one that does was not written by us and is not trusted. Judging from its start as
    // well keeps a week-long session whose clock was set back since it was saved.
    bool endsTooFarAhead(Date now) const;
    // True from the end on (the end itself counts); never for a session without end.
    bool isExpired(Date now) const;

    // {"start":<date>,"duration":{...},"keepDisplayOn":false}; the date takes the enclosing
    // document's form.
    OrderedJSON toJSON(JSONDateForm dateForm) const;
    // Members in any order, all three required; throws JSONDecodingError, nothing partial.
    static AwakeSession fromJSON(const OrderedJSON& json, JSONDateForm dateForm);

    friend bool operator==(const AwakeSession&, const AwakeSession&) = default;
};

}  // namespace beamwisp

template <>
struct std::hash<beamwisp::AwakeSession> {
    std::size_t operator()(const beamwisp::AwakeSession& session) const noexcept;
};
