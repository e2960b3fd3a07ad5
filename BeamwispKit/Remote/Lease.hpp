#pragma once

#include "BeamwispKit/KeepAwake/Holder.hpp"
#include "BeamwispKit/Storage/JSONCoding.hpp"
#include "BeamwispKit/Storage/OrderedJSON.hpp"
#include "BeamwispKit/Support/ClosedRange.hpp"
#include "Foundation/Date.hpp"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace beamwisp {

// A command-line client's claim on keeping the machine awake, which lapses unless renewed within
// its time-to-live. Compared and hashed field by field.
struct Lease {
    static constexpr ClosedRange<long long> ttlRange{5, 86400};  // seconds, both ends included
    static constexpr long long defaultTTL = 300;
    static constexpr std::string_view holderIDPrefix = "lease:";

    std::string id;  // the client's name for it
    std::string label;
    long long ttl = defaultTTL;  // seconds
    Date start;                  // the first acquire; renewals keep it
    Date lastBeat;               // the last acquire or heartbeat
    bool wantsDisplay = false;

    // A new lease started and last renewed at `start`, its ttl clamped into ttlRange.
    static Lease make(std::string id, std::string label, long long ttl, Date start, bool wantsDisplay);
    static constexpr long long clampTTL(long long ttl) { return ttlRange.clamped(ttl); }

    // lastBeat + ttl; the lease has lapsed at this instant itself.
    Date expiry() const { return lastBeat.adding(static_cast<double>(ttl)); }
    bool isLive(Date at) const { return expiry() > at; }
    // "lease:" followed by the id.
    std::string holderID() const { return std::string(holderIDPrefix) + id; }
    // Kind lease, this label, start, expiry and display wish, no duration.
    Holder holder() const;

    // {"id", "label", "ttl", "start", "lastBeat", "wantsDisplay"}, dates in the document's form.
    OrderedJSON toJSON(JSONDateForm dateForm) const;
    // All six keys are required; the ttl is taken as written, not clamped. Throws JSONDecodingError.
    static Lease fromJSON(const OrderedJSON& json, JSONDateForm dateForm);

    friend bool operator==(const Lease&, const Lease&) = default;
};

}  // namespace beamwisp

template <>
struct std::hash<beamwisp::Lease> {
    std::size_t operator()(const beamwisp::Lease& lease) const noexcept;
};
