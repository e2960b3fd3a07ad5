/*
 * Flattens a keep-awake state into the record a widget draws, and converts that record to and from
 * JSON. from() reduces the list of holders to a status, the manual session's times, one label and
 * a count. timelineDates() and projected() agree on when a timed session ends, so a reader can
 * show the change without a new record. Both JSON directions share the keys and the date form
 * below, so changing one affects how records already stored are read.
 */
#include "BeamwispKit/Widget/WidgetSnapshot.hpp"

#include "BeamwispKit/Storage/JSONCoding.hpp"
#include "BeamwispKit/Support/HashCombine.hpp"

#include <algorithm>

namespace beamwisp {
namespace {

constexpr JSONDateForm snapshotDateForm = JSONDateForm::secondsSince2001;

constexpr std::string_view snapshotAppRunningKey = "appRunning";
constexpr std::string_view snapshotStatusKey = "status";
constexpr std::string_view snapshotManualActiveKey = "manualActive";
constexpr std::string_view snapshotManualStartKey = "manualStart";
constexpr std::string_view snapshotManualEndKey = "manualEnd";
constexpr std::string_view snapshotPrimaryLabelKey = "primaryLabel";
constexpr std::string_view snapshotMoreHoldersKey = "moreHolders";
constexpr std::string_view snapshotPauseTitleKey = "pauseTitle";

// hasManual decides only while awake: a paused state stays paused even with a manual session among
// its holders, which manualActive then still reports.
WidgetSnapshot::Status statusOf(const KeepAwakeState& state, bool hasManual) {
    switch (state.kind()) {
    case KeepAwakeState::Kind::awake:
        return hasManual ? WidgetSnapshot::Status::awake : WidgetSnapshot::Status::automatic;
    case KeepAwakeState::Kind::paused: return WidgetSnapshot::Status::paused;
    case KeepAwakeState::Kind::idle: return WidgetSnapshot::Status::idle;
    }
    return WidgetSnapshot::Status::idle;
}

}  // namespace

WidgetSnapshot WidgetSnapshot::from(const KeepAwakeState& state) {
    const std::vector<Holder>& holders = state.holders();
    const auto manual = std::find_if(holders.begin(), holders.end(),
                                     [](const Holder& holder) { return holder.kind == HolderKind::manual; });
    const bool hasManual = manual != holders.end();

    WidgetSnapshot snapshot;
    snapshot.appRunning = true;
    snapshot.status = statusOf(state, hasManual);
    snapshot.manualActive = hasManual;
    if (hasManual) {
        snapshot.manualStart = manual->start;
        snapshot.manualEnd = manual->expiry;
    }
    // With no holders the count stays 0 instead of becoming -1; three holders give the first one's
    // label and a count of 2.
    if (!holders.empty()) {
        snapshot.primaryLabel = holders.front().label;
        snapshot.moreHolders = static_cast<std::int64_t>(holders.size()) - 1;
    }
    if (const auto reason = state.safetyReason()) snapshot.pauseTitle = std::string(reason->title());
    return snapshot;
}

WidgetSnapshot WidgetSnapshot::projected(Date date) const {
    // The order of the tests matters: manualEnd is dereferenced only once it is known to be
    // present.
    if (!manualActive || !manualEnd || !(*manualEnd <= date)) return *this;
    WidgetSnapshot after = *this;
    after.manualActive = false;
    after.manualStart.reset();
    after.manualEnd.reset();
    // The label may have been another holder's; which holder comes first next is not known here.
    after.primaryLabel.reset();
    // The manual session is itself one of the holders, so 0 others means that nothing remains.
    if (moreHolders <= 0) {
        after.status = Status::idle;
        after.pauseTitle.reset();
    } else {
        // One of the remaining holders becomes the first and is no longer counted. A manual
        // session with two automatic holders has 2 here and leaves 1.
        after.moreHolders = moreHolders - 1;
        // A paused status keeps its pause title, since the remaining holders are still paused.
        if (status == Status::awake) after.status = Status::automatic;
    }
    return after;
}

std::vector<Date> WidgetSnapshot::timelineDates(Date date) const {
    std::vector<Date> dates{date};
    // Strictly later, so an end equal to the date is not listed twice; projected() already counts
    // it as over.
    if (manualActive && manualEnd && *manualEnd > date) dates.push_back(*manualEnd);
    return dates;
}

OrderedJSON WidgetSnapshot::toJSON() const {
    JSONObjectWriter object(snapshotDateForm);
    object.boolean(snapshotAppRunningKey, appRunning)
        .string(snapshotStatusKey, std::string(status.rawValue()))
        .boolean(snapshotManualActiveKey, manualActive)
        .dateIfPresent(snapshotManualStartKey, manualStart)
        .dateIfPresent(snapshotManualEndKey, manualEnd)
        .stringIfPresent(snapshotPrimaryLabelKey, primaryLabel)
        .integer(snapshotMoreHoldersKey, moreHolders)
        .stringIfPresent(snapshotPauseTitleKey, pauseTitle);
    return std::move(object).json();
}

WidgetSnapshot WidgetSnapshot::fromJSON(const OrderedJSON& json) {
    const JSONObjectReader object(json, snapshotDateForm);
    // Braced initializers run in order, so the first field that does not fit decides which error
    // is thrown.
    return WidgetSnapshot{
        .appRunning = object.boolean(snapshotAppRunningKey),
        .status = object.enumeration<Status>(snapshotStatusKey, "Status"),
        .manualActive = object.boolean(snapshotManualActiveKey),
        .manualStart = object.dateIfPresent(snapshotManualStartKey),
        .manualEnd = object.dateIfPresent(snapshotManualEndKey),
        .primaryLabel = object.stringIfPresent(snapshotPrimaryLabelKey),
        .moreHolders = object.integer(snapshotMoreHoldersKey),
        .pauseTitle = object.stringIfPresent(snapshotPauseTitleKey),
    };
}

}  // namespace beamwisp

// Takes in the same fields as the defaulted comparison, so equal snapshots hash alike.
std::size_t std::hash<beamwisp::WidgetSnapshot>::operator()(const beamwisp::WidgetSnapshot& snapshot) const noexcept {
    return beamwisp::combinedHash(snapshot.appRunning, snapshot.status, snapshot.manualActive, snapshot.manualStart,
                                  snapshot.manualEnd, snapshot.primaryLabel, snapshot.moreHolders, snapshot.pauseTitle);
}
