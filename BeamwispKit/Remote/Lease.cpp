#include "BeamwispKit/Remote/Lease.hpp"

#include "BeamwispKit/Support/HashCombine.hpp"

namespace beamwisp {
namespace {

constexpr std::string_view idKey = "id";
constexpr std::string_view labelKey = "label";
constexpr std::string_view ttlKey = "ttl";
constexpr std::string_view startKey = "start";
constexpr std::string_view lastBeatKey = "lastBeat";
constexpr std::string_view wantsDisplayKey = "wantsDisplay";

}  // namespace

Lease Lease::make(std::string id, std::string label, long long ttl, Date start, bool wantsDisplay) {
    return Lease{
        .id = std::move(id),
        .label = std::move(label),
        .ttl = clampTTL(ttl),
        .start = start,
        .lastBeat = start,
        .wantsDisplay = wantsDisplay,
    };
}

Holder Lease::holder() const {
    return Holder{
        .id = holderID(),
        .kind = HolderKind::lease,
        .label = label,
        .start = start,
        .expiry = expiry(),
        .wantsDisplay = wantsDisplay,
        .duration = std::nullopt,
    };
}

OrderedJSON Lease::toJSON(JSONDateForm dateForm) const {
    JSONObjectWriter object(dateForm);
    object.string(idKey, id)
        .string(labelKey, label)
        .integer(ttlKey, ttl)
        .date(startKey, start)
        .date(lastBeatKey, lastBeat)
        .boolean(wantsDisplayKey, wantsDisplay);
    return std::move(object).json();
}

Lease Lease::fromJSON(const OrderedJSON& json, JSONDateForm dateForm) {
    const JSONObjectReader object(json, dateForm);
    return Lease{
        .id = object.string(idKey),
        .label = object.string(labelKey),
        .ttl = object.integer(ttlKey),
        .start = object.date(startKey),
        .lastBeat = object.date(lastBeatKey),
        .wantsDisplay = object.boolean(wantsDisplayKey),
    };
}

}  // namespace beamwisp

std::size_t std::hash<beamwisp::Lease>::operator()(const beamwisp::Lease& lease) const noexcept {
    return beamwisp::combinedHash(lease.id, lease.label, lease.ttl, lease.start, lease.lastBeat, lease.wantsDisplay);
}
