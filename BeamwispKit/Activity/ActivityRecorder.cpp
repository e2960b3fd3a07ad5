/*
 * Compares each observed state with what the recorder remembers and returns records for the
 * differences. An observation handles holders that came or went, then the pause, then the span of
 * awake time, updating the memory on the way so that the next call reports only newer changes.
 * Observing and flushing both end a span through the same helper, which leaves none open, so each
 * of them opens the next span itself.
 */
#include "BeamwispKit/Activity/ActivityRecorder.hpp"

#include "BeamwispKit/Panel/PanelSentenceCased.hpp"

#include <algorithm>
#include <set>
#include <string_view>
#include <utility>

namespace beamwisp {
namespace {

constexpr double shortestSpan = 1;

ActivityRecord holderRecord(ActivityRecord::Kind kind, const Holder& holder, Date date) {
    // The first character upper-cased by the locale-independent full mapping ("ß" gives "SS").
    return ActivityRecord{date, kind, panelSentenceCased(holder.label), holder.kind, std::nullopt};
}

ActivityRecord spanRecord(HolderKind kind, Date start, Date end) {
    return ActivityRecord{start, ActivityRecord::Kind::span, "", kind, end};
}

std::vector<const Holder*> byStart(const std::map<std::string, Holder>& holders) {
    std::vector<const Holder*> ordered;
    ordered.reserve(holders.size());
    for (const auto& entry : holders) ordered.push_back(&entry.second);
    // The map yields holders by id, and the stable sort keeps that order among equal starts, so
    // the ended records come out in a repeatable order.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const Holder* a, const Holder* b) { return a->start < b->start; });
    return ordered;
}

}  // namespace

std::optional<HolderKind> ActivityRecorder::primaryKind(std::span<const Holder> holders) {
    for (const HolderKind kind : HolderKind::activityPriority) {
        if (std::any_of(holders.begin(), holders.end(), [kind](const Holder& h) { return h.kind == kind; })) {
            return kind;
        }
    }
    return std::nullopt;
}

std::vector<ActivityRecord> ActivityRecorder::observe(const KeepAwakeState& state, Date date) {
    const std::vector<Holder>& holders = state.holders();
    std::vector<ActivityRecord> records;

    for (const Holder& holder : holders) {
        if (!known.contains(holder.id)) records.push_back(holderRecord(ActivityRecord::Kind::started, holder, date));
    }
    std::set<std::string_view> current;
    for (const Holder& holder : holders) current.insert(holder.id);
    // This has to run before the memory is refilled below: an ended record takes its label and
    // kind from the remembered holder, which the new state no longer contains.
    for (const Holder* holder : byStart(known)) {
        if (!current.contains(holder->id)) records.push_back(holderRecord(ActivityRecord::Kind::ended, *holder, date));
    }
    known.clear();
    for (const Holder& holder : holders) known.emplace(holder.id, holder);  // the first of a shared id stays

    if (const auto reason = state.safetyReason()) {
        if (pause != reason) {
            records.push_back(ActivityRecord{date, ActivityRecord::Kind::paused, std::string(reason->title()),
                                             std::nullopt, std::nullopt});
        }
        pause = reason;
    } else if (pause) {
        // A pause that ends with nothing left to keep awake has nothing to resume.
        if (!holders.empty()) {
            records.push_back(
                ActivityRecord{date, ActivityRecord::Kind::resumed, "Resumed", std::nullopt, std::nullopt});
        }
        pause.reset();
    }

    const std::optional<HolderKind> kind = state.isAwake() ? primaryKind(holders) : std::nullopt;
    // With the default interval of 900, a span opened at 0 s stays open at 899 s; at 900 s it is
    // closed, and one of the same kind starts there if still awake.
    const bool due = openSpan && date.secondsSince(openSpan->start) >= checkpointInterval;
    const bool unchanged = openSpan ? kind == openSpan->kind && !due : !kind;
    if (!unchanged) {
        // Closing empties the open span even when it is too short to record, so without a current
        // kind nothing stays open.
        if (auto span = closeSpan(date)) records.push_back(std::move(*span));
        if (kind) openSpan = OpenSpan{*kind, date};
    }
    return records;
}

std::optional<ActivityRecord> ActivityRecorder::liveSpan(Date date) const {
    // There is no minimum length here: a span of half a second shows up live, yet closing it then
    // would give no record.
    if (!openSpan || !(date > openSpan->start)) return std::nullopt;
    return spanRecord(openSpan->kind, openSpan->start, date);
}

std::vector<ActivityRecord> ActivityRecorder::flush(Date date) {
    if (!openSpan) return {};
    // Read first, because closing empties the open span.
    const HolderKind kind = openSpan->kind;
    auto span = closeSpan(date);
    if (!span) return {};
    openSpan = OpenSpan{kind, date};
    return {std::move(*span)};
}

std::optional<ActivityRecord> ActivityRecorder::closeSpan(Date date) {
    const std::optional<OpenSpan> closing = std::exchange(openSpan, std::nullopt);
    // A date before the span's start gives a negative length and is dropped here too.
    if (!closing || date.secondsSince(closing->start) < shortestSpan) return std::nullopt;
    return spanRecord(closing->kind, closing->start, date);
}

}  // namespace beamwisp
