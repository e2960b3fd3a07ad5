#include "BeamwispKit/Remote/RemoteRequest.hpp"

#include "BeamwispKit/Support/HashCombine.hpp"

#include <limits>

namespace beamwisp {
namespace {

constexpr std::string_view commandKey = "command";
constexpr std::string_view minutesKey = "minutes";
constexpr std::string_view untilKey = "until";
constexpr std::string_view indefinitelyKey = "indefinitely";
constexpr std::string_view displayKey = "display";
constexpr std::string_view deltaKey = "delta";
constexpr std::string_view leaseIDKey = "leaseID";
constexpr std::string_view labelKey = "label";
constexpr std::string_view ttlKey = "ttl";
constexpr std::string_view messageKey = "message";
constexpr std::string_view hookPIDsKey = "hookPIDs";
constexpr std::string_view hookCWDKey = "hookCWD";
constexpr std::string_view hookKindKey = "hookKind";

std::optional<std::vector<std::int32_t>> readProcessIDs(const JSONObjectReader& object) {
    const OrderedJSON* value = object.valueIfPresent(hookPIDsKey);
    if (!value) return std::nullopt;
    std::vector<std::int32_t> ids;
    for (const OrderedJSON& element : JSONCoding::readArray(*value)) {
        const long long id = JSONCoding::readInteger(element);
        if (id < std::numeric_limits<std::int32_t>::min() || id > std::numeric_limits<std::int32_t>::max())
            throw JSONDecodingError::dataCorrupted("Parsed JSON number <" + std::to_string(id) +
                                                   "> does not fit in Int32.");
        ids.push_back(static_cast<std::int32_t>(id));
    }
    return ids;
}

std::optional<OrderedJSON> processIDsJSON(const std::optional<std::vector<std::int32_t>>& ids) {
    if (!ids) return std::nullopt;
    OrderedJSON::Array elements;
    for (const std::int32_t id : *ids) elements.push_back(JSONCoding::integer(id));
    return OrderedJSON::array(std::move(elements));
}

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
    if (indefinitely == true) return AwakeDuration::indefinitely();
    return std::nullopt;
}

OrderedJSON RemoteRequest::toJSON(JSONDateForm dateForm) const {
    JSONObjectWriter object(dateForm);
    object.string(commandKey, std::string(command.rawValue()))
        .integerIfPresent(minutesKey, minutes)
        .dateIfPresent(untilKey, until)
        .valueIfPresent(indefinitelyKey, boolJSON(indefinitely))
        .valueIfPresent(displayKey, boolJSON(display))
        .integerIfPresent(deltaKey, delta)
        .stringIfPresent(leaseIDKey, leaseID)
        .stringIfPresent(labelKey, label)
        .integerIfPresent(ttlKey, ttl)
        .stringIfPresent(messageKey, message)
        .valueIfPresent(hookPIDsKey, processIDsJSON(hookPIDs))
        .stringIfPresent(hookCWDKey, hookCWD)
        .stringIfPresent(hookKindKey, hookKind);
    return std::move(object).json();
}

RemoteRequest RemoteRequest::fromJSON(const OrderedJSON& json, JSONDateForm dateForm) {
    const JSONObjectReader object(json, dateForm);
    // Braced initialisation reads the keys in field order, so the first fault in that order is reported.
    return RemoteRequest{
        .command = object.enumeration<Command>(commandKey, "Command"),
        .minutes = object.integerIfPresent(minutesKey),
        .until = object.dateIfPresent(untilKey),
        .indefinitely = object.booleanIfPresent(indefinitelyKey),
        .display = object.booleanIfPresent(displayKey),
        .delta = object.integerIfPresent(deltaKey),
        .leaseID = object.stringIfPresent(leaseIDKey),
        .label = object.stringIfPresent(labelKey),
        .ttl = object.integerIfPresent(ttlKey),
        .message = object.stringIfPresent(messageKey),
        .hookPIDs = readProcessIDs(object),
        .hookCWD = object.stringIfPresent(hookCWDKey),
        .hookKind = object.stringIfPresent(hookKindKey),
    };
}

}  // namespace beamwisp

std::size_t std::hash<beamwisp::RemoteRequest>::operator()(const beamwisp::RemoteRequest& request) const noexcept {
    return beamwisp::combinedHash(request.command, request.minutes, request.until, request.indefinitely,
                                  request.display, request.delta, request.leaseID, request.label, request.ttl,
                                  request.message, request.hookPIDs, request.hookCWD, request.hookKind);
}
