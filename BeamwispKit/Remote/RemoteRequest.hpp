#pragma once

#include "BeamwispKit/Sessions/AwakeDuration.hpp"
#include "BeamwispKit/Storage/JSONCoding.hpp"
#include "BeamwispKit/Storage/OrderedJSON.hpp"
#include "BeamwispKit/Support/TextEnumeration.hpp"
#include "Foundation/Date.hpp"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace beamwisp {

struct RemoteCommandCases {
    enum Case : std::uint8_t {
        start,
        stop,
        toggle,
        extend,
        status,
        leaseAcquire,
        leaseHeartbeat,
        leaseRelease,
        agentEvent,
    };
    static constexpr RawTextCase<Case> table[] = {
        {start, "start"},
        {stop, "stop"},
        {toggle, "toggle"},
        {extend, "extend"},
        {status, "status"},
        {leaseAcquire, "leaseAcquire"},
        {leaseHeartbeat, "leaseHeartbeat"},
        {leaseRelease, "leaseRelease"},
        {agentEvent, "agentEvent"},
    };
};

// One request line of the control socket. Every field but `command` is optional, and each
// command reads only its own fields (start: minutes, until, indefinitely, display; toggle:
// display; extend: delta; leaseAcquire: leaseID, label, ttl, display; leaseHeartbeat: leaseID,
// ttl; leaseRelease: leaseID; agentEvent: label, message and the hook fields). Compared and
// hashed field by field.
struct RemoteRequest {
    // What is asked; stored by its case name, exactly and case-sensitively.
    class Command : public TextEnumeration<Command, RemoteCommandCases> {
    public:
        using TextEnumeration::TextEnumeration;
    };

    Command command;
    std::optional<long long> minutes;  // a started session's length
    std::optional<Date> until;         // a started session's end
    std::optional<bool> indefinitely;  // a started session without end, when true
    std::optional<bool> display;       // keep the display on as well
    std::optional<long long> delta;    // minutes to add to the manual session; negative shortens it
    std::optional<std::string> leaseID;
    std::optional<std::string> label;    // a lease's label, or an agent event's "event.agent.phase"
    std::optional<long long> ttl;        // a lease's time-to-live in seconds
    std::optional<std::string> message;  // what an agent left with its report
    std::optional<std::vector<std::int32_t>> hookPIDs;
    std::optional<std::string> hookCWD;
    std::optional<std::string> hookKind;  // the agent tool's own name for the hook event

    // A request of this command with every other field absent.
    static RemoteRequest make(Command command);

    // until(until) when present, else minutes(minutes) unchecked, else indefinitely when that is
    // true, else absent.
    std::optional<AwakeDuration> duration() const;

    // Absent fields are left out; dates take the enclosing document's form.
    OrderedJSON toJSON(JSONDateForm dateForm) const;
    // Requires "command" with one of the nine names; every present field must have its JSON type
    // and integer range (hookPIDs: 32-bit). Null reads as absent; other keys are ignored.
    // Throws JSONDecodingError.
    static RemoteRequest fromJSON(const OrderedJSON& json, JSONDateForm dateForm);

    friend bool operator==(const RemoteRequest&, const RemoteRequest&) = default;
};

}  // namespace beamwisp

template <>
struct std::hash<beamwisp::RemoteRequest::Command> : beamwisp::TextEnumerationHash<beamwisp::RemoteRequest::Command> {};

template <>
struct std::hash<beamwisp::RemoteRequest> {
    std::size_t operator()(const beamwisp::RemoteRequest& request) const noexcept;
};
