#include "BeamwispKit/Widget/WidgetSnapshot.hpp"

#include "BeamwispKit/Storage/JSONCoding.hpp"
#include "BeamwispKit/Support/HashCombine.hpp"

#include <algorithm>

namespace beamwisp {
namespace {

constexpr JSONDateForm dateForm = JSONDateForm::secondsSince2001;

constexpr std::string_view appRunningKey = "appRunning";
constexpr std::string_view statusKey = "status";
constexpr std::string_view manualActiveKey = "manualActive";
constexpr std::string_view manualStartKey = "manualStart";
constexpr std::string_view manualEndKey = "manualEnd";
constexpr std::string_view primaryLabelKey = "primaryLabel";
constexpr std::string_view moreHoldersKey = "moreHolders";
constexpr std::string_view pauseTitleKey = "pauseTitle";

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
    if (!holders.empty()) {
        snapshot.primaryLabel = holders.front().label;
        snapshot.moreHolders = static_cast<std::int64_t>(holders.size()) - 1;
    }
    if (const auto reason = state.safetyReason()) snapshot.pauseTitle = std::string(reason->title());
    return snapshot;
}

WidgetSnapshot WidgetSnapshot::projected(Date date) const {
    if (!manualActive || !manualEnd || !(*manualEnd <= date)) return *this;
    WidgetSnapshot after = *this;
    after.manualActive = false;
    after.manualStart.reset();
    after.manualEnd.reset();
    // The label may have been another holder's; which holder comes first next is not known here.
    after.primaryLabel.reset();
    if (moreHolders <= 0) {
        after.status = Status::idle;
        after.pauseTitle.reset();
    } else {
        after.moreHolders = moreHolders - 1;
        if (status == Status::awake) after.status = Status::automatic;
    }
    return after;
}

std::vector<Date> WidgetSnapshot::timelineDates(Date date) const {
    std::vector<Date> dates{date};
    if (manualActive && manualEnd && *manualEnd > date) dates.push_back(*manualEnd);
    return dates;
}

OrderedJSON WidgetSnapshot::toJSON() const {
    JSONObjectWriter object(dateForm);
    object.boolean(appRunningKey, appRunning)
        .string(statusKey, std::string(status.rawValue()))
        .boolean(manualActiveKey, manualActive)
        .dateIfPresent(manualStartKey, manualStart)
        .dateIfPresent(manualEndKey, manualEnd)
        .stringIfPresent(primaryLabelKey, primaryLabel)
        .integer(moreHoldersKey, moreHolders)
        .stringIfPresent(pauseTitleKey, pauseTitle);
    return std::move(object).json();
}

WidgetSnapshot WidgetSnapshot::fromJSON(const OrderedJSON& json) {
    const JSONObjectReader object(json, dateForm);
    return WidgetSnapshot{
        .appRunning = object.boolean(appRunningKey),
        .status = object.enumeration<Status>(statusKey, "Status"),
        .manualActive = object.boolean(manualActiveKey),
        .manualStart = object.dateIfPresent(manualStartKey),
        .manualEnd = object.dateIfPresent(manualEndKey),
        .primaryLabel = object.stringIfPresent(primaryLabelKey),
        .moreHolders = object.integer(moreHoldersKey),
        .pauseTitle = object.stringIfPresent(pauseTitleKey),
    };
}

}  // namespace beamwisp

std::size_t std::hash<beamwisp::WidgetSnapshot>::operator()(const beamwisp::WidgetSnapshot& snapshot) const noexcept {
    return beamwisp::combinedHash(snapshot.appRunning, snapshot.status, snapshot.manualActive, snapshot.manualStart,
                                  snapshot.manualEnd, snapshot.primaryLabel, snapshot.moreHolders, snapshot.pauseTitle);
}
