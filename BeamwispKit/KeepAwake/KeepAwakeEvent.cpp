#include "BeamwispKit/KeepAwake/KeepAwakeEvent.hpp"

#include "BeamwispKit/Support/HashCombine.hpp"

namespace beamwisp {
namespace {

constexpr std::string_view dateKey = "date";
constexpr std::string_view kindKey = "kind";
constexpr std::string_view detailKey = "detail";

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
    return KeepAwakeEvent{.date = object.date(dateKey),
                          .kind = object.enumeration<Kind>(kindKey, "Kind"),
                          .detail = object.string(detailKey)};
}

}  // namespace beamwisp

std::size_t std::hash<beamwisp::KeepAwakeEvent>::operator()(const beamwisp::KeepAwakeEvent& event) const noexcept {
    return beamwisp::combinedHash(event.date, event.kind, event.detail);
}
