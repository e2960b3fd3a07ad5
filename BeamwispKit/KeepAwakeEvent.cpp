/*
 * Turns log events into JSON and back, and hashes them. Writing stores the kind as its raw text
 * beside the date and detail; reading looks that text up again and throws when no kind matches.
 * Both directions share the three key constants below, so a renamed key changes the two together.
 * The caller passes the date form, which has to be the same for reading as it was for writing.
 */
#include "KeepAwakeEvent.hpp"

#include "HashCombine.hpp"
#include "RawValueCases.hpp"

namespace beamwisp {

std::optional<KeepAwakeEvent::Kind> KeepAwakeEvent::Kind::fromRawValue(std::string_view rawValue) {
    return caseWithRawValue<Kind>(rawValue);
}

std::string_view KeepAwakeEvent::Kind::rawValue() const {
    // No default label, so a compiler can warn when a new Case has no text here. The empty return
    // below is for a value outside the enumerators.
    switch (m_case) {
    case started: return "started";
    case changed: return "changed";
    case stopped: return "stopped";
    case expired: return "expired";
    case holderAdded: return "holderAdded";
    case holderRemoved: return "holderRemoved";
    case stoppedEverything: return "stoppedEverything";
    case paused: return "paused";
    case resumed: return "resumed";
    case displayChanged: return "displayChanged";
    }
    return {};
}

namespace {

constexpr std::string_view dateKey = "date";
constexpr std::string_view kindKey = "kind";
constexpr std::string_view detailKey = "detail";

KeepAwakeEvent::Kind readKind(const JSONObjectReader& object) {
    const std::string text = object.string(kindKey);
    // An unmatched text is an error, not a fallback kind: "started" gives a kind, "Started"
    // throws.
    if (const auto kind = KeepAwakeEvent::Kind::fromRawValue(text)) return *kind;
    throw JSONDecodingError::dataCorrupted("Cannot initialize Kind from invalid String value " + text);
}

}  // namespace

OrderedJSON KeepAwakeEvent::toJSON(JSONDateForm dateForm) const {
    return JSONObjectWriter(dateForm)
        .date(dateKey, date)
        .string(kindKey, std::string(kind.rawValue()))
        .string(detailKey, detail)
        .json();
}

KeepAwakeEvent KeepAwakeEvent::fromJSON(const OrderedJSON& json, JSONDateForm dateForm) {
    const JSONObjectReader object(json, dateForm);
    // Braced initialisation reads the keys in field order, so the first fault in that order is reported.
    return KeepAwakeEvent{.date = object.date(dateKey), .kind = readKind(object), .detail = object.string(detailKey)};
}

}  // namespace beamwisp

std::size_t std::hash<beamwisp::KeepAwakeEvent>::operator()(const beamwisp::KeepAwakeEvent& event) const noexcept {
    // Mixes the same three fields that == compares, so equal events get equal hashes.
    std::size_t seed = std::hash<double>{}(event.date.secondsSinceReferenceDate);
    beamwisp::hashCombine(seed, std::hash<beamwisp::KeepAwakeEvent::Kind>{}(event.kind));
    beamwisp::hashCombine(seed, std::hash<std::string>{}(event.detail));
    return seed;
}
