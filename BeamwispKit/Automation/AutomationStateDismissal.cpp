/*
 * Routes a closed holder by its id: a lease, process watch or one-off choice leaves the collection
 * that produced it, while any other id is passed to the holder memory. The holder list stays as it
 * was until evaluate() runs again. The next deadline is the earliest of the dates offered by that
 * list, the rules, the folder trackers and the leases.
 */
#include "BeamwispKit/Automation/AutomationHolderID.hpp"
#include "BeamwispKit/Automation/AutomationState.hpp"
#include "BeamwispKit/Support/CanonicalText.hpp"
#include "Foundation/Numbers.hpp"

#include <algorithm>
#include <limits>

// How automation meets the rest of the system: the user's dismissals and the moment at which
// the next evaluation is due.
namespace beamwisp {
namespace {

// The process id of a "pid:" holder id; absent when the rest is no signed 32-bit decimal number.
std::optional<std::int32_t> watchedPID(std::string_view holderID) {
    if (!holderID.starts_with(AutomationHolderID::pidPrefix)) return std::nullopt;
    const auto number = parseInt64(holderID.substr(AutomationHolderID::pidPrefix.size()));
    // Checked before the cast, which would wrap: "pid:4294967297" would become 1 and end the watch
    // on process 1.
    if (!number || *number < std::numeric_limits<std::int32_t>::min() ||
        *number > std::numeric_limits<std::int32_t>::max()) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(*number);
}

// Keeps the earliest date strictly after `after`.
class EarliestAfter {
public:
    explicit EarliestAfter(Date after) : m_after(after) {}
    void offer(std::optional<Date> candidate) {
        // After 100, offers of 100, 130 and 120 leave 120; a date equal to the limit counts as
        // reached.
        if (candidate && *candidate > m_after && (!m_earliest || *candidate < *m_earliest)) m_earliest = candidate;
    }
    std::optional<Date> result() const { return m_earliest; }

private:
    Date m_after;
    std::optional<Date> m_earliest;
};

}  // namespace

void AutomationState::dismiss(std::string_view holderID) {
    if (holderID.starts_with(AutomationHolderID::leasePrefix)) {
        leases.release(holderID.substr(AutomationHolderID::leasePrefix.size()));
        return;
    }
    if (const auto pid = watchedPID(holderID)) {
        removePIDWatch(*pid);
        return;
    }
    // Rebuilding the id tells the kinds apart: "app:running:com.example.Editor" also carries a
    // bundle id, but differs from "app:once:com.example.Editor" and goes on to the holder memory.
    if (const auto bundleID = AutomationHolderID::bundleID(holderID);
        bundleID && holderID == AutomationHolderID::oneOffApp(*bundleID)) {
        std::erase_if(m_oneOffApps,
                      [&](const OneOffApp& app) { return CanonicalText::equal(app.bundleID, *bundleID); });
        return;
    }
    if (holderID.starts_with(AutomationHolderID::oneOffFolderPrefix)) {
        const std::string_view path = holderID.substr(AutomationHolderID::oneOffFolderPrefix.size());
        std::erase(m_oneOffFolders, path);
        // Once the path is off the list, oneOffFolders() no longer visits this id to forget its
        // grace.
        m_grace.forget(holderID);
        return;
    }
    m_memory.dismiss(holderID);
}

std::optional<Date> AutomationState::nextDeadline(Date after, const Calendar& calendar) {
    EarliestAfter earliest(after);
    for (const Holder& holder : m_holders) earliest.offer(holder.expiry);
    if (automaticEnabled) earliest.offer(m_boundaries.earliest(config.rules, after, calendar));
    for (const auto& [folder, tracker] : m_folders) earliest.offer(tracker.nextChange(after));
    // Asked directly because a lease added since the last evaluation has no holder yet.
    earliest.offer(leases.nextExpiry());
    return earliest.result();
}

}  // namespace beamwisp
