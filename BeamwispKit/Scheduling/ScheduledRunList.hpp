#pragma once

#include "BeamwispKit/KeepAwake/Holder.hpp"
#include "BeamwispKit/Scheduling/ScheduledRun.hpp"
#include "Foundation/Calendar.hpp"
#include "Foundation/Date.hpp"
#include "Foundation/PropertyList.hpp"

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace beamwisp {

// The planned runs, stored as JSON under "beamwisp.scheduledRuns". Always in ascending order of
// date (equal dates keep their order) and at most maxRuns of them; add keeps at most one
// usage-limit run. Compared and hashed by the runs in order.
class ScheduledRunList {
public:
    static constexpr std::size_t maxRuns = 20;
    // The follow-up lengths offered when the user plans a run, in minutes.
    static constexpr std::array<long long, 5> followUpChoices = {15, 30, 60, 120, 240};
    // A usage-limit run starts this many seconds before the reset and lasts usageLimitFollowUp minutes.
    static constexpr double usageLimitLead = 120;
    static constexpr long long usageLimitFollowUp = 30;

    // A list stored elsewhere that replaces this one, and the runs of this one it drops.
    struct Reload;

    ScheduledRunList() = default;
    // Ordered by date, keeping the maxRuns earliest.
    explicit ScheduledRunList(std::vector<ScheduledRun> runs);

    const std::vector<ScheduledRun>& runs() const { return m_runs; }

    // Adds a run that is not over yet (its end after `now`) when there is room. A usage-limit run
    // first removes every other usage-limit run, even when it then finds no room. A repeated id
    // is not detected.
    bool add(ScheduledRun run, Date now);
    // Removes and returns the first run with the id.
    std::optional<ScheduledRun> remove(std::string_view id);
    // Sets wakeScheduled of the first run with the id, if there is one.
    void markWakeScheduled(std::string_view id, bool scheduled);
    // Removes the runs finished at `at` and returns them in list order.
    std::vector<ScheduledRun> pruneFinished(Date at);

    // The holders of the runs at `at`, in list order, with the user's current calendar and locale.
    std::vector<Holder> holders(Date at) const;
    std::vector<Holder> holders(Date at, const Calendar& calendar, const Locale& locale) const;
    // The earliest start or end of any run strictly after `after`: where the holders change next.
    std::optional<Date> nextDeadline(Date after) const;

    // A run for an agent whose usage limit resets at `reset`, with a new random id.
    static ScheduledRun usageLimitRun(Date reset);

    // A compact JSON array of the runs; absent when a run cannot be written (a date that is
    // not finite).
    std::optional<Data> encoded() const;
    // The stored list; absent data, or data that is not a JSON array, gives an empty list. An
    // element that is no complete run is skipped: the others are kept, so that the next save
    // does not lose them.
    static ScheduledRunList decode(const std::optional<Data>& data);
    // Absent when the stored list equals this one run for run; otherwise the stored list and the
    // runs of this list whose ids it lacks, in this list's order.
    std::optional<Reload> reloaded(const std::optional<Data>& data) const;

    friend bool operator==(const ScheduledRunList&, const ScheduledRunList&) = default;

private:
    void sortByDate();

    std::vector<ScheduledRun> m_runs;
};

struct ScheduledRunList::Reload {
    ScheduledRunList list;
    std::vector<ScheduledRun> removed;
    friend bool operator==(const Reload&, const Reload&) = default;
};

}  // namespace beamwisp

template <>
struct std::hash<beamwisp::ScheduledRunList> {
    std::size_t operator()(const beamwisp::ScheduledRunList& list) const noexcept;
};
