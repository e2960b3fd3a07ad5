/*
 * Converts a request between its struct form and the JSON object sent over the control socket, and
 * derives a session length from it. toJSON and fromJSON share one set of key constants; these
 * spellings are the wire format, so changing one breaks any peer that still uses the old spelling.
 * Process IDs and optional Booleans go through small conversion functions that keep an absent
 * field distinct from an empty or false one. Nothing here checks whether the fields present suit
 * the command.
 */
#include "BeamwispKit/Remote/RemoteRequest.hpp"

#include "BeamwispKit/Support/HashCombine.hpp"

#include <limits>

namespace beamwisp {
namespace {

constexpr std::string_view requestCommandKey = "command";
constexpr std::string_view requestMinutesKey = "minutes";
constexpr std::string_view requestUntilKey = "until";
constexpr std::string_view requestIndefinitelyKey = "indefinitely";
constexpr std::string_view requestDisplayKey = "display";
constexpr std::string_view requestDeltaKey = "delta";
constexpr std::string_view requestLeaseIDKey = "leaseID";
constexpr std::string_view requestLabelKey = "label";
constexpr std::string_view requestTtlKey = "ttl";
constexpr std::string_view requestMessageKey = "message";
constexpr std::string_view requestHookPIDsKey = "hookPIDs";
constexpr std::string_view requestHookCWDKey = "hookCWD";
constexpr std::string_view requestHookKindKey = "hookKind";

// An absent key gives an absent list, while an empty array gives a present, empty one, and the two
// compare unequal. A single bad element throws, so the whole request fails and no shortened list
// is returned.
std::optional<std::vector<std::int32_t>> readProcessIDs(const JSONObjectReader& object) {
    const OrderedJSON* value = object.valueIfPresent(requestHookPIDsKey);
    if (!value) return std::nullopt;
    std::vector<std::int32_t> ids;
    for (const OrderedJSON& element : JSONCoding::readArray(*value)) {
        const long long id = JSONCoding::readInteger(element);
        // The range has to be checked before the cast, because narrowing would wrap silently:
        // 4294967297 would turn into process ID 1.
        if (id < std::numeric_limits<std::int32_t>::min() || id > std::numeric_limits<std::int32_t>::max())
            throw JSONDecodingError::dataCorrupted("Parsed JSON number <" + std::to_string(id) +
                                                   "> does not fit in Int32.");
        ids.push_back(static_cast<std::int32_t>(id));
    }
    return ids;
}

// The counterpart of readProcessIDs: no list leaves the key out, an empty list is written as [],
// so both survive a round trip.
std::optional<OrderedJSON> processIDsJSON(const std::optional<std::vector<std::int32_t>>& ids) {
    if (!ids) return std::nullopt;
    OrderedJSON::Array elements;
    for (const std::int32_t id : *ids) elements.push_back(JSONCoding::integer(id));
    return OrderedJSON::array(std::move(elements));
}

// A present false is written as false and not dropped, so the reader can tell it from a field that
// was never set.
std::optional<OrderedJSON> boolJSON(std::optional<bool> value) {
    if (!value) return std::nullopt;
    return OrderedJSON::boolean(*value);
}

}  // namespace

RemoteRequest RemoteRequest::make(Command command) {
    return RemoteRequest{
        .command = command,
        .minutes = std::nullopt,
        .until = std::nullopt,
        .indefinitely = std::nullopt,
        .display = std::nullopt,
        .delta = std::nullopt,
        .leaseID = std::nullopt,
        .label = std::nullopt,
        .ttl = std::nullopt,
        .message = std::nullopt,
        .hookPIDs = std::nullopt,
        .hookCWD = std::nullopt,
        .hookKind = std::nullopt,
    };
}

std::optional<AwakeDuration> RemoteRequest::duration() const {
    if (until) return AwakeDuration::until(*until);
    if (minutes) return AwakeDuration::minutes(*minutes);
    // Compared with true because testing the optional itself would also accept a present false,
    // and a request saying "indefinitely": false would then start a session without end.
    if (indefinitely == true) return AwakeDuration::indefinitely();
    return std::nullopt;
}

OrderedJSON RemoteRequest::toJSON(JSONDateForm dateForm) const {
    JSONObjectWriter object(dateForm);
    // The order of these calls does not show on the socket line, since RemoteCoding::line writes
    // with sorted keys. It matters only to a caller that writes the value unsorted.
    object.string(requestCommandKey, std::string(command.rawValue()))
        .integerIfPresent(requestMinutesKey, minutes)
        .dateIfPresent(requestUntilKey, until)
        .valueIfPresent(requestIndefinitelyKey, boolJSON(indefinitely))
        .valueIfPresent(requestDisplayKey, boolJSON(display))
        .integerIfPresent(requestDeltaKey, delta)
        .stringIfPresent(requestLeaseIDKey, leaseID)
        .stringIfPresent(requestLabelKey, label)
        .integerIfPresent(requestTtlKey, ttl)
        .stringIfPresent(requestMessageKey, message)
        .valueIfPresent(requestHookPIDsKey, processIDsJSON(hookPIDs))
        .stringIfPresent(requestHookCWDKey, hookCWD)
        .stringIfPresent(requestHookKindKey, hookKind);
    // The move gives the writer up to json(), so no field may be added to object after this line.
    return std::move(object).json();
}

RemoteRequest RemoteRequest::fromJSON(const OrderedJSON& json, JSONDateForm dateForm) {
    // The reader carries dateForm, so until is read in the form the caller names. It has to be the
    // form toJSON was given; RemoteCoding uses its one dateForm constant for both.
    const JSONObjectReader object(json, dateForm);
    // Braced initialisation reads the keys in field order, so the first fault in that order is reported.
    return RemoteRequest{
        .command = object.enumeration<Command>(requestCommandKey, "Command"),
        .minutes = object.integerIfPresent(requestMinutesKey),
        .until = object.dateIfPresent(requestUntilKey),
        .indefinitely = object.booleanIfPresent(requestIndefinitelyKey),
        .display = object.booleanIfPresent(requestDisplayKey),
        .delta = object.integerIfPresent(requestDeltaKey),
        .leaseID = object.stringIfPresent(requestLeaseIDKey),
        .label = object.stringIfPresent(requestLabelKey),
        .ttl = object.integerIfPresent(requestTtlKey),
        .message = object.stringIfPresent(requestMessageKey),
        .hookPIDs = readProcessIDs(object),
        .hookCWD = object.stringIfPresent(requestHookCWDKey),
        .hookKind = object.stringIfPresent(requestHookKindKey),
    };
}

}  // namespace beamwisp

std::size_t std::hash<beamwisp::RemoteRequest>::operator()(const beamwisp::RemoteRequest& request) const noexcept {
    // Lists the same fields that the defaulted == compares, so equal requests hash alike. A field
    // added to the struct belongs here too, or requests that differ only in it will collide.
    return beamwisp::combinedHash(request.command, request.minutes, request.until, request.indefinitely,
                                  request.display, request.delta, request.leaseID, request.label, request.ttl,
                                  request.message, request.hookPIDs, request.hookCWD, request.hookKind);
}
