/*
 * Creates leases, presents them as the holders that the keep-awake side works with, and writes
 * them to JSON and back. Only make clamps the ttl; a lease read from JSON keeps the ttl it was
 * stored with.
 */
#include "BeamwispKit/Remote/Lease.hpp"

#include "BeamwispKit/Support/HashCombine.hpp"

namespace beamwisp {
namespace {

// Shared by toJSON and fromJSON. Since reading requires each key, renaming one makes documents
// written before unreadable.
constexpr std::string_view leaseIDKey = "id";
constexpr std::string_view leaseLabelKey = "label";
constexpr std::string_view leaseTtlKey = "ttl";
constexpr std::string_view leaseStartKey = "start";
constexpr std::string_view leaseLastBeatKey = "lastBeat";
constexpr std::string_view leaseWantsDisplayKey = "wantsDisplay";

}  // namespace

// The first acquire counts as the first beat, so the lease initially lapses at start plus the
// clamped ttl: a ttl of 2 becomes 5 and gives five seconds.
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

// A snapshot: the expiry is worked out now, so a holder made before a heartbeat still shows the
// earlier one.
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
    object.string(leaseIDKey, id)
        .string(leaseLabelKey, label)
        .integer(leaseTtlKey, ttl)
        .date(leaseStartKey, start)
        .date(leaseLastBeatKey, lastBeat)
        .boolean(leaseWantsDisplayKey, wantsDisplay);
    return std::move(object).json();
}

// The date form has to be the one the document was written with.
Lease Lease::fromJSON(const OrderedJSON& json, JSONDateForm dateForm) {
    const JSONObjectReader object(json, dateForm);
    return Lease{
        .id = object.string(leaseIDKey),
        .label = object.string(leaseLabelKey),
        .ttl = object.integer(leaseTtlKey),
        .start = object.date(leaseStartKey),
        .lastBeat = object.date(leaseLastBeatKey),
        .wantsDisplay = object.boolean(leaseWantsDisplayKey),
    };
}

}  // namespace beamwisp

std::size_t std::hash<beamwisp::Lease>::operator()(const beamwisp::Lease& lease) const noexcept {
    // Covers the same six fields as equality; a field added to the struct joins equality by itself
    // but has to be added here by hand.
    return beamwisp::combinedHash(lease.id, lease.label, lease.ttl, lease.start, lease.lastBeat, lease.wantsDisplay);
}
