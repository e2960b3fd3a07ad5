/*
 * Turns one planned run into what the rest of the program uses: the holder it gives at a moment, a
 * line of text, a JSON object and a hash. The end is not stored but worked out from date and
 * followUpMinutes on each call, and both isFinished and holder go by it, so a changed length takes
 * effect at once. The constructor raises short lengths to one minute, while fromJSON sets the
 * field afterwards and so keeps what was stored.
 */
#include "BeamwispKit/Scheduling/ScheduledRun.hpp"

#include "BeamwispKit/Sessions/AwakeFormat.hpp"
#include "BeamwispKit/Storage/JSONCoding.hpp"
#include "BeamwispKit/Support/HashCombine.hpp"

#include <algorithm>

namespace beamwisp {

ScheduledRun::ScheduledRun(std::string id, Date date, long long followUpMinutes, bool keepAwakeUntil, Source source,
                           bool wakeScheduled)
    : id(std::move(id)),
      date(date),
      followUpMinutes(std::max(followUpMinutes, 1LL)),
      keepAwakeUntil(keepAwakeUntil),
      source(source),
      wakeScheduled(wakeScheduled) {}

// In doubles, so that a stored count of any size gives an end rather than an overflow.
Date ScheduledRun::end() const { return date.adding(static_cast<double>(followUpMinutes) * 60.0); }

std::string ScheduledRun::holderID() const { return "run." + id; }

bool ScheduledRun::isFinished(Date at) const { return at >= end(); }

std::optional<Holder> ScheduledRun::holder(Date at, const Calendar& calendar, const Locale& locale) const {
    // Checked first, so the branches below only meet moments before the end; the running branch
    // needs no upper bound of its own.
    if (isFinished(at)) return std::nullopt;
    const bool fromUsageLimit = source == Source::usageLimit;
    // One id through waiting and running, always expiring at the end: only label and start change.
    const auto make = [&](const std::string& label, Date start) {
        return Holder{.id = holderID(),
                      .kind = HolderKind::rule,
                      .label = label,
                      .start = start,
                      .expiry = end(),
                      .wantsDisplay = false,
                      .duration = std::nullopt};
    };
    // The start itself counts as running. A run at 14:00 for 30 minutes gives, at 14:10, a holder
    // that starts at 14:00 and expires at 14:30.
    if (at >= date) {
        const std::string label = fromUsageLimit ? "Agent limit reset" : "Scheduled run";
        return make(label + " until " + AwakeFormat::clock(end(), calendar, locale), date);
    }
    if (!keepAwakeUntil) return std::nullopt;
    const std::string label = fromUsageLimit ? "Waiting for the agent limit to reset" : "Waiting for the run";
    // Here start is the moment asked about, so two calls while waiting give holders that differ in
    // start though their id and expiry agree.
    return make(label + " at " + AwakeFormat::clock(date, calendar, locale), at);
}

std::string ScheduledRun::summary(Date now, const Calendar& calendar, const Locale& locale) const {
    // endTime is given the start of the run, not its end; `now` is the moment the text is relative
    // to.
    return AwakeFormat::endTime(date, now, calendar, locale) + " \u00B7 " + AwakeFormat::longDuration(followUpMinutes);
}

namespace {

// Both toJSON and fromJSON use these keys. Renaming one makes lists already stored unreadable,
// since fromJSON requires every key.
constexpr std::string_view runIDKey = "id";
constexpr std::string_view runDateKey = "date";
constexpr std::string_view runFollowUpMinutesKey = "followUpMinutes";
constexpr std::string_view runKeepAwakeUntilKey = "keepAwakeUntil";
constexpr std::string_view runSourceKey = "source";
constexpr std::string_view runWakeScheduledKey = "wakeScheduled";

// Dates as seconds since 2001, the form the stored list has always had.
constexpr JSONDateForm runDateForm = JSONDateForm::secondsSince2001;

}  // namespace

OrderedJSON ScheduledRun::toJSON() const {
    JSONObjectWriter object(runDateForm);
    object.string(runIDKey, id)
        .date(runDateKey, date)
        .integer(runFollowUpMinutesKey, followUpMinutes)
        .boolean(runKeepAwakeUntilKey, keepAwakeUntil)
        .string(runSourceKey, std::string(source.rawValue()))
        .boolean(runWakeScheduledKey, wakeScheduled);
    return std::move(object).json();
}

ScheduledRun ScheduledRun::fromJSON(const OrderedJSON& json) {
    const JSONObjectReader object(json, runDateForm);
    // The 1 only fills the constructor's parameter until the stored length is set below. C++
    // leaves the order of these reads open, so with several bad fields any of them may be the one
    // reported.
    ScheduledRun run(object.string(runIDKey), object.date(runDateKey), 1, object.boolean(runKeepAwakeUntilKey),
                     object.enumeration<Source>(runSourceKey, "Source"), object.boolean(runWakeScheduledKey));
    // Set directly to get past the constructor's minimum. A stored 0 stays 0, so end() equals date
    // and the run is finished the moment it would start.
    run.followUpMinutes = object.integer(runFollowUpMinutesKey);
    return run;
}

}  // namespace beamwisp

std::size_t std::hash<beamwisp::ScheduledRun>::operator()(const beamwisp::ScheduledRun& run) const noexcept {
    // The same fields that equality compares; a field added to the struct may be left out here,
    // but one that equality ignores must not be added.
    return beamwisp::combinedHash(run.id, run.date, run.followUpMinutes, run.keepAwakeUntil,
                                  static_cast<int>(run.source), run.wakeScheduled);
}
