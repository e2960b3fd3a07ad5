#pragma once

#include "BeamwispKit/KeepAwake/Holder.hpp"
#include "BeamwispKit/Remote/Lease.hpp"
#include "Foundation/Date.hpp"

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace beamwisp {

// The leases that command-line clients hold, by id, as a plain value: every operation that
// depends on time takes the current date. A lease is live while its expiry lies after the date,
// and lapsed from its expiry on; a lapsed lease stays until expire() or release() removes it.
// Ids are texts: two ids that are canonically equivalent (the same NFC form) name one lease,
// which keeps the id it was first acquired with.
class LeaseBook {
public:
    // Every stored lease, keyed by the NFC form of its id (so in the order expire() returns them).
    const std::map<std::string, Lease>& leases() const { return m_leases; }
    // The lease with this id, live or lapsed; nullptr when there is none.
    const Lease* lease(std::string_view id) const;

    // Acquires or renews: ttl, else the stored lease's ttl, else the default, clamped. A stored
    // lease (even a lapsed one) keeps its start; a non-empty label and a given display wish
    // replace its own. A new lease is labelled with the given label (even an empty one) or its
    // id, and does not want the display unless asked. Other leases are not swept.
    Lease acquire(const std::string& id, std::optional<std::string> label, std::optional<long long> ttl,
                  std::optional<bool> wantsDisplay, Date now);
    // Sweeps lapsed leases first, then renews the lease: lastBeat becomes now, a given ttl
    // (clamped) replaces its own. Absent when no live lease has this id.
    std::optional<Lease> heartbeat(std::string_view id, std::optional<long long> ttl, Date now);
    // Removes the lease, live or lapsed; false when there was none.
    bool release(std::string_view id);
    // Removes every lease whose expiry is `at` or earlier and returns them, ordered by the
    // Unicode scalar values of their ids' NFC forms.
    std::vector<Lease> expire(Date at);

    // The holders of the leases live at `at`, earliest start first, equal starts by id.
    std::vector<Holder> holders(Date at) const;
    // The expiry of every stored lease, lapsed ones included, in no particular order.
    std::vector<Date> expiryDates() const;
    // The earliest of expiryDates(); absent for an empty book.
    std::optional<Date> nextExpiry() const;

    friend bool operator==(const LeaseBook&, const LeaseBook&) = default;

private:
    std::map<std::string, Lease> m_leases;
};

}  // namespace beamwisp

template <>
struct std::hash<beamwisp::LeaseBook> {
    std::size_t operator()(const beamwisp::LeaseBook& book) const noexcept;
};
