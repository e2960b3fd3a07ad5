/*
 * Keeps leases in a map and renews, removes and lists them by comparing their expiry with the date
 * the caller passes in. Ids go through NFC before every lookup, so the map key may differ from the
 * id stored in the lease. Lapsed leases leave only through expire, which heartbeat also runs, or
 * through release; until then acquire can revive them.
 */
#include "BeamwispKit/Remote/LeaseBook.hpp"

#include "BeamwispKit/Support/HashCombine.hpp"
#include "Foundation/Text.hpp"

#include <algorithm>

namespace beamwisp {

// The pointer leads into the map and stays valid until that lease is removed; a renewal changes
// the lease behind it.
const Lease* LeaseBook::lease(std::string_view id) const {
    const auto found = m_leases.find(Text::nfc(id));
    return found == m_leases.end() ? nullptr : &found->second;
}

Lease LeaseBook::acquire(const std::string& id, std::optional<std::string> label, std::optional<long long> ttl,
                         std::optional<bool> wantsDisplay, Date now) {
    const std::string key = Text::nfc(id);
    const auto stored = m_leases.find(key);
    // A stored ttl of 600 stays 600 when none is given, while a given 2 is clamped to 5 below.
    const long long wantedTTL = ttl ? *ttl : stored != m_leases.end() ? stored->second.ttl : Lease::defaultTTL;
    // The default ttl passed to make is only a placeholder, replaced below. value_or copies the
    // label, so it can still be moved from afterwards.
    Lease lease = stored != m_leases.end()
                      ? stored->second
                      : Lease::make(id, label.value_or(id), Lease::defaultTTL, now, wantsDisplay.value_or(false));
    if (label && !label->empty()) lease.label = std::move(*label);
    if (wantsDisplay) lease.wantsDisplay = *wantsDisplay;
    lease.ttl = Lease::clampTTL(wantedTTL);
    lease.lastBeat = now;
    m_leases.insert_or_assign(key, lease);
    return lease;
}

std::optional<Lease> LeaseBook::heartbeat(std::string_view id, std::optional<long long> ttl, Date now) {
    // Sweeping first keeps a late heartbeat from reviving a lapsed lease. The swept leases are
    // dropped here, so a caller that needs them has to call expire itself beforehand.
    expire(now);
    const auto stored = m_leases.find(Text::nfc(id));
    if (stored == m_leases.end()) return std::nullopt;
    // A reference, so the changes reach the stored lease; the caller gets a copy.
    Lease& lease = stored->second;
    if (ttl) lease.ttl = Lease::clampTTL(*ttl);
    lease.lastBeat = now;
    return lease;
}

bool LeaseBook::release(std::string_view id) { return m_leases.erase(Text::nfc(id)) > 0; }

std::vector<Lease> LeaseBook::expire(Date at) {
    // The map's order of NFC keys in UTF-8 is the order of their scalar values.
    std::vector<Lease> lapsed;
    // No step in the loop header: erase already returns the next entry, and stepping again would
    // skip one.
    for (auto entry = m_leases.begin(); entry != m_leases.end();) {
        if (entry->second.isLive(at)) {
            ++entry;
            continue;
        }
        lapsed.push_back(std::move(entry->second));
        entry = m_leases.erase(entry);
    }
    return lapsed;
}

std::vector<Holder> LeaseBook::holders(Date at) const {
    // Pointers, so sorting moves no leases; the map is not changed while they are in use.
    std::vector<const Lease*> live;
    for (const auto& [key, lease] : m_leases) {
        if (lease.isLive(at)) live.push_back(&lease);
    }
    // Stable over the map's id order, so equal starts stay ordered by id.
    std::stable_sort(live.begin(), live.end(), [](const Lease* a, const Lease* b) { return a->start < b->start; });
    std::vector<Holder> result;
    for (const Lease* lease : live) result.push_back(lease->holder());
    return result;
}

std::vector<Date> LeaseBook::expiryDates() const {
    std::vector<Date> dates;
    for (const auto& [key, lease] : m_leases) dates.push_back(lease.expiry());
    return dates;
}

// Lapsed leases count too, so the result can lie in the past until expire has run.
std::optional<Date> LeaseBook::nextExpiry() const {
    const std::vector<Date> dates = expiryDates();
    // min_element on an empty list gives the end, which must not be dereferenced.
    if (dates.empty()) return std::nullopt;
    return *std::min_element(dates.begin(), dates.end());
}

}  // namespace beamwisp

std::size_t std::hash<beamwisp::LeaseBook>::operator()(const beamwisp::LeaseBook& book) const noexcept {
    return beamwisp::combinedHash(book.leases());
}
