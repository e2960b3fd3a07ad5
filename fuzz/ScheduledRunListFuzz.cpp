// Decoding the stored runs never fails: anything unreadable gives fewer runs, never an error.
// What decodes is in date order and within capacity, encodes to data that decodes equal (so a
// reload sees no change), and stays sound under the list's operations at the instants that
// matter to it: its holders are live, its next deadline is the earliest change after the instant,
// pruning splits finished from unfinished runs, and adding keeps the order, the capacity and a
// single usage-limit run.
#include "BeamwispKit/Scheduling/ScheduledRunList.hpp"
#include "BeamwispKit/Storage/OrderedJSON.hpp"
#include "FuzzCheck.hpp"

#include <algorithm>
#include <cstdint>
#include <vector>

using beamwisp::Calendar;
using beamwisp::Date;
using beamwisp::HolderKind;
using beamwisp::Locale;
using beamwisp::OrderedJSON;
using beamwisp::ScheduledRun;
using beamwisp::ScheduledRunList;
using beamwisp::TimeZone;

namespace {

// The comparison is strict, so runs that share a date pass in either order.
bool inDateOrder(const std::vector<ScheduledRun>& runs) {
    return std::is_sorted(runs.begin(), runs.end(), [](const auto& a, const auto& b) { return a.date < b.date; });
}

// Counts the elements of the stored top-level array by parsing it apart from the list's own
// decoder, which gives the caller an upper bound for the decoded runs. Text that doesn't parse, or
// whose top level isn't an array, counts as zero, so the list decoded from it must be empty.
std::size_t storedElementCount(const beamwisp::Data& data) {
    try {
        const OrderedJSON document = OrderedJSON::parse(data);
        return document.arrayValue() ? document.arrayValue()->size() : 0;
    } catch (const OrderedJSON::ParseError&) {
        return 0;
    }
}

void requireLiveHolders(const ScheduledRunList& list, Date at) {
    static const Calendar calendar(TimeZone::utc());
    static const Locale locale("en_US");
    const auto holders = list.holders(at, calendar, locale);
    require(holders.size() <= list.runs().size(), "at most one holder per run");
    for (const auto& holder : holders) {
        require(holder.id.starts_with("run.") && holder.kind == HolderKind::rule, "a run's holder is a rule");
        require(holder.start <= at && !holder.isExpired(at), "a run's holder is live");
    }
    for (const ScheduledRun& run : list.runs())
        require(!run.summary(at, calendar, locale).empty(), "a run has a summary");
}

// Checks the deadline from both sides: it must lie strictly after the instant, and no start or end
// of a run that is still to come may precede it. For a run from 100 to 160 and the instant 100,
// the start is skipped because it isn't later, and a deadline of at most 160 must exist.
void requireNextDeadlineIsEarliest(const ScheduledRunList& list, Date after) {
    const auto deadline = list.nextDeadline(after);
    require(!deadline || *deadline > after, "the next deadline lies after the instant");
    for (const ScheduledRun& run : list.runs()) {
        for (const Date change : {run.date, run.end()}) {
            if (change <= after) continue;
            require(deadline && *deadline <= change, "no change comes before the next deadline");
        }
    }
}

// Pruning changes the list, so it works on a copy. The sizes must add up (five runs with two
// finished leave three), and the two loops then check that each run ended up on the right side.
void requirePruneSplits(const ScheduledRunList& list, Date at) {
    ScheduledRunList kept = list;
    const auto finished = kept.pruneFinished(at);
    require(kept.runs().size() + finished.size() == list.runs().size(), "pruning loses no run");
    require(inDateOrder(kept.runs()), "pruning keeps the order");
    for (const ScheduledRun& run : finished) require(run.isFinished(at), "only finished runs are pruned");
    for (const ScheduledRun& run : kept.runs()) require(!run.isFinished(at), "every finished run is pruned");
}

// Adds a usage-limit run dated at the instant itself to a copy of the list, which may be full or
// already hold such a run.
void requireAddKeepsInvariants(const ScheduledRunList& list, Date at) {
    ScheduledRunList grown = list;
    const ScheduledRun run("fuzz", at, ScheduledRunList::usageLimitFollowUp, false, ScheduledRun::Source::usageLimit,
                           false);
    const bool added = grown.add(run, at);
    require(inDateOrder(grown.runs()) && grown.runs().size() <= ScheduledRunList::maxRuns, "adding keeps the order");
    const auto usageLimitRuns = std::count_if(grown.runs().begin(), grown.runs().end(), [](const ScheduledRun& r) {
        return r.source == ScheduledRun::Source::usageLimit;
    });
    require(usageLimitRuns <= 1, "at most one usage-limit run");
    // The list may refuse the run, so its presence is required only when add reports success.
    require(!added || std::find(grown.runs().begin(), grown.runs().end(), run) != grown.runs().end(),
            "an added run is in the list");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The raw bytes are kept because the element count and the reload check below compare against
    // them, not just against the list.
    const beamwisp::Data stored = fuzzData(data, size);
    const ScheduledRunList list = ScheduledRunList::decode(stored);
    const auto& runs = list.runs();
    require(inDateOrder(runs), "decoded runs are in date order");
    require(runs.size() <= std::min(ScheduledRunList::maxRuns, storedElementCount(stored)),
            "no more runs than stored elements or capacity");

    const auto encoded = list.encoded();
    require(encoded.has_value(), "a decoded list encodes");
    require(ScheduledRunList::decode(encoded) == list, "encoded list decodes equal");
    require(ScheduledRunList::decode(encoded).encoded() == encoded, "encoding is stable");
    // The input may hold elements that the decoder dropped, so it can differ from the encoded
    // bytes; both must still count as the data this list already has.
    require(!list.reloaded(encoded) && !list.reloaded(stored), "reloading the same data is no change");
    const auto cleared = list.reloaded(std::nullopt);
    // An empty list has nothing to lose, so it reports no change; otherwise the removed runs must
    // equal the old ones, order included.
    require(runs.empty() ? !cleared : cleared && cleared->list.runs().empty() && cleared->removed == runs,
            "reloading no data removes every run");

    // The first and last run are used below, which needs at least one run.
    if (runs.empty()) return 0;
    // The instants where the list changes, and one just before the first of them.
    std::vector<Date> instants = {runs.front().date.adding(-1)};
    // Two runs give five instants: the one before the first start, then a start and an end for
    // each.
    for (const ScheduledRun& run : runs) instants.insert(instants.end(), {run.date, run.end()});
    for (const Date at : instants) {
        requireNextDeadlineIsEarliest(list, at);
        requirePruneSplits(list, at);
        requireAddKeepsInvariants(list, at);
    }
    requireLiveHolders(list, runs.front().date);
    requireLiveHolders(list, runs.back().date.adding(-1));
    return 0;
}
