#pragma once

#include "BeamwispKit/KeepAwake/HolderKind.hpp"
#include "BeamwispKit/Sessions/AwakeDuration.hpp"
#include "BeamwispKit/Sessions/AwakeSession.hpp"
#include "BeamwispKit/Storage/JSONCoding.hpp"
#include "BeamwispKit/Storage/OrderedJSON.hpp"
#include "Foundation/Calendar.hpp"
#include "Foundation/Date.hpp"

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace beamwisp {

// One reason to stay awake: the manual session, a matching rule, a watched app, process or
// folder, an agent, a lease, a scheduled run. Identified by `id`; compared and hashed over all
// seven fields (dates and texts exactly).
struct Holder {
    // The id of the manual session's holder.
    static constexpr std::string_view manualID = "manual";

    std::string id;
    HolderKind kind;
    std::string label;  // also the detail of the controller's events about this holder
    Date start;
    std::optional<Date> expiry;  // absent: lasts until removed
    bool wantsDisplay = false;
    std::optional<AwakeDuration> duration;  // present on the manual session's holder

    // The manual session's holder, labelled with the user's current calendar and locale.
    static Holder manual(const AwakeSession& session, Date now);
    static Holder manual(const AwakeSession& session, Date now, const Calendar& calendar, const Locale& locale);

    // The manual session's holder in a list: the first holder whose id is manualID, wherever
    // it stands; null when there is none. Every part of the system finds it this way.
    static const Holder* findManual(std::span<const Holder> holders);

    // "Session for 1 hour", "Session until 9:00\u202FAM tomorrow", "Session until you stop it".
    // An until label changes its day word at midnight.
    static std::string manualLabel(const AwakeDuration& duration, Date now, const Calendar& calendar,
                                   const Locale& locale);

    // The expiry itself counts as expired; a holder without expiry never expires.
    bool isExpired(Date now) const { return expiry && *expiry <= now; }
    // Seconds left, never below 0; absent without expiry.
    std::optional<double> remaining(Date now) const;
    // The session a manual holder with a duration was started with; absent for any other holder.
    std::optional<AwakeSession> session() const;

    // Dates take the enclosing document's form; absent expiry and duration are left out.
    OrderedJSON toJSON(JSONDateForm dateForm) const;
    // Requires "id", "kind", "label", "start" and "wantsDisplay"; other keys are ignored.
    // Throws JSONDecodingError (dataCorrupted for an unknown kind text).
    static Holder fromJSON(const OrderedJSON& json, JSONDateForm dateForm);

    friend bool operator==(const Holder&, const Holder&) = default;
};

}  // namespace beamwisp

template <>
struct std::hash<beamwisp::Holder> {
    std::size_t operator()(const beamwisp::Holder& holder) const noexcept;
};
