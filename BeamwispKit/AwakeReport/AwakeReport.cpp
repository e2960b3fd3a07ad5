/*
 * Turns a flat list of assertions into a sorted report with one entry per owning process.
 * AwakeReport::build filters the assertions, groups them by owner, folds each group into an entry
 * and then sorts the entries, so the order of the groups survives only as the tie-breaker. The
 * texts depend on the sorted order, since headerLine names the entries at the front. Groups are
 * created with one assertion in them, which the later steps rely on when they read front().
 */
#include "BeamwispKit/AwakeReport/AwakeReport.hpp"

#include "BeamwispKit/AwakeReport/AssertionPurpose.hpp"
#include "BeamwispKit/Support/HashCombine.hpp"

#include <algorithm>

namespace beamwisp {
namespace {

// Both ids are compared because either may be this application: pid when it holds an assertion for
// another process, ownerPID when another process holds one for it.
bool belongsInReport(const SystemAssertion& assertion, std::int32_t ownPID) {
    return assertion.blocksSleep() && !assertion.isSystemNoise() && assertion.pid != ownPID &&
           assertion.ownerPID() != ownPID;
}

// Groups by owner; groups in order of their owner's first assertion, assertions in input order.
std::vector<std::vector<SystemAssertion>> groupsByOwner(const std::vector<SystemAssertion>& assertions,
                                                        std::int32_t ownPID) {
    std::vector<std::vector<SystemAssertion>> groups;
    for (const SystemAssertion& assertion : assertions) {
        if (!belongsInReport(assertion, ownPID)) continue;
        const auto group = std::find_if(groups.begin(), groups.end(), [&](const auto& existing) {
            return existing.front().ownerPID() == assertion.ownerPID();
        });
        if (group == groups.end()) {
            groups.push_back({assertion});
        } else {
            group->push_back(assertion);
        }
    }
    return groups;
}

// A holder acting for another process never lends its own process name to that owner.
std::string ownerName(const std::vector<SystemAssertion>& group, const AwakeReport::Naming& name) {
    const std::int32_t owner = group.front().ownerPID();
    // The callback's name wins. Without one, an owner with pid 431 whose first assertion was taken
    // on its behalf, or has no process name, is shown as "Process 431".
    if (auto named = name(owner)) return std::move(*named);
    const SystemAssertion& first = group.front();
    if (!first.onBehalfOfPID && !first.processName.empty()) return first.processName;
    return "Process " + std::to_string(owner);
}

AwakeReport::Entry entry(std::vector<SystemAssertion> group, const AwakeReport::Naming& name) {
    AwakeReport::Entry result;
    result.ownerPID = group.front().ownerPID();
    result.ownerName = ownerName(group, name);
    for (const SystemAssertion& assertion : group) {
        // The first assertion that yields a phrase decides, in input order. Since a display type
        // yields a phrase even without keywords, it can settle the purpose ahead of a later
        // assertion that mentions audio.
        if (!result.purpose) result.purpose = AssertionPurpose::describe(assertion);
        result.keepsDisplayOn = result.keepsDisplayOn || assertion.keepsDisplayOn();
        if (assertion.created && (!result.since || *assertion.created < *result.since)) {
            result.since = assertion.created;
        }
    }
    // Moved last, because the steps above still read the group.
    result.assertions = std::move(group);
    return result;
}

// Display keepers first; then oldest first, undated entries counting as the latest.
bool listsBefore(const AwakeReport::Entry& a, const AwakeReport::Entry& b) {
    if (a.keepsDisplayOn != b.keepsDisplayOn) return a.keepsDisplayOn;
    if (a.since == b.since) return false;
    // Equal dates, including two missing ones, were settled above, so a missing b.since means that
    // a is dated and goes first.
    return b.since == std::nullopt || (a.since && *a.since < *b.since);
}

}  // namespace

std::string AwakeReport::Entry::headline() const {
    if (!purpose) return ownerName;
    return ownerName + " (" + *purpose + ")";
}

std::optional<std::string> AwakeReport::headerLine() const {
    switch (entries.size()) {
    case 0: return std::nullopt;
    case 1: return "Held awake by " + entries[0].headline();
    case 2: return "Held awake by " + entries[0].ownerName + " and " + entries[1].ownerName;
    default: return "Held awake by " + entries[0].ownerName + " and " + std::to_string(entries.size() - 1) + " others";
    }
}

AwakeReport AwakeReport::build(const std::vector<SystemAssertion>& assertions, std::int32_t ownPID,
                               const Naming& name) {
    AwakeReport report;
    for (auto& group : groupsByOwner(assertions, ownPID)) report.entries.push_back(entry(std::move(group), name));
    std::stable_sort(report.entries.begin(), report.entries.end(), listsBefore);
    return report;
}

}  // namespace beamwisp

std::size_t std::hash<beamwisp::AwakeReport::Entry>::operator()(
    const beamwisp::AwakeReport::Entry& entry) const noexcept {
    return beamwisp::combinedHash(entry.ownerPID, entry.ownerName, entry.purpose, entry.keepsDisplayOn, entry.since,
                                  entry.assertions);
}

std::size_t std::hash<beamwisp::AwakeReport>::operator()(const beamwisp::AwakeReport& report) const noexcept {
    return beamwisp::combinedHash(report.entries);
}
