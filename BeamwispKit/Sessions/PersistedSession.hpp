#pragma once

#include "BeamwispKit/Sessions/AwakeSession.hpp"
#include "Foundation/Date.hpp"
#include "Foundation/PropertyList.hpp"

#include <cstddef>
#include <functional>
#include <optional>

namespace beamwisp {

// The manual session as saved under "beamwisp.savedSession", to restore after a relaunch.
// Stored as {"session":{"start":S,"duration":{...},"keepDisplayOn":B}}: compact, the date as
// seconds since 2001 in the shortest text that reads back to the same double, "/" escaped.
struct PersistedSession {
    AwakeSession session;

    // Absent when the session cannot be written (a date that is not a finite number).
    std::optional<Data> encoded() const;
    // Absent for no data, data that is not JSON, or a missing or unreadable "session"; other
    // members are ignored.
    static std::optional<PersistedSession> decode(const std::optional<Data>& data);

    // The session unchanged while it is timed and has time left; an indefinite session, and one
    // that ends too far ahead (AwakeSession::endsTooFarAhead), is never restored.
    std::optional<AwakeSession> restorable(Date at) const;

    friend bool operator==(const PersistedSession&, const PersistedSession&) = default;
};

}  // namespace beamwisp

template <>
struct std::hash<beamwisp::PersistedSession> {
    std::size_t operator()(const beamwisp::PersistedSession& saved) const noexcept {
        return std::hash<beamwisp::AwakeSession>{}(saved.session);
    }
};
