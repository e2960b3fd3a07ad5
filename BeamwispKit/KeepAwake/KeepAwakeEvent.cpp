/*
 * Turns a log entry into a JSON object and back, and hashes it. Writing and reading share the key
 * constants and must be given the same date form for an entry to survive the round trip.
 */
#include "BeamwispKit/KeepAwake/KeepAwakeEvent.hpp"

#include "BeamwispKit/Support/HashCombine.hpp"

namespace beamwisp {
namespace {

// These keys are part of the stored form: changing one makes entries written earlier fail to read.
constexpr std::string_view eventDateKey = "date";
constexpr std::string_view eventKindKey = "kind";
constexpr std::string_view eventDetailKey = "detail";

}  // namespace

OrderedJSON KeepAwakeEvent::toJSON(JSONDateForm dateForm) const {
    return JSONObjectWriter(dateForm)
        .date(eventDateKey, date)
        .string(eventKindKey, std::string(kind.rawValue()))
        .string(eventDetailKey, detail)
        .json();
}

KeepAwakeEvent KeepAwakeEvent::fromJSON(const OrderedJSON& json, JSONDateForm dateForm) {
    const JSONObjectReader object(json, dateForm);
    // Braced initialisation reads the keys in field order, so the first fault in that order is reported.
    return KeepAwakeEvent{.date = object.date(eventDateKey),
                          .kind = object.enumeration<Kind>(eventKindKey, "Kind"),
                          .detail = object.string(eventDetailKey)};
}

}  // namespace beamwisp

// Combines the same fields that equality compares, so equal events hash alike.
std::size_t std::hash<beamwisp::KeepAwakeEvent>::operator()(const beamwisp::KeepAwakeEvent& event) const noexcept {
    return beamwisp::combinedHash(event.date, event.kind, event.detail);
}
