/*
 * Keeps the planned runs in date order and answers questions about them by walking that one
 * vector. Whatever adds runs goes through sortByDate, while removal and pruning leave the order of
 * the rest intact and need no new sort. Stored data comes in through decode, which skips
 * unreadable elements and hands the others to the sorting constructor. reloaded builds on decode
 * to compare the stored list with this one and report which runs have gone.
 */
#include "BeamwispKit/Scheduling/ScheduledRunList.hpp"

#include "BeamwispKit/Storage/JSONCoding.hpp"
#include "BeamwispKit/Support/EarliestDateAfter.hpp"
#include "BeamwispKit/Support/HashCombine.hpp"
#include "Foundation/UUID.hpp"
#include "Foundation/UserContext.hpp"

#include <algorithm>

namespace beamwisp {
namespace {

std::vector<ScheduledRun> decodedRuns(const Data& data) {
    std::vector<ScheduledRun> runs;
    try {
        const OrderedJSON document = JSONCoding::read(data);
        for (const OrderedJSON& element : JSONCoding::readArray(document)) {
            try {
                // The inner try is per element, so a failure here goes on to the next one; the
                // outer try is for a document that cannot be read as an array at all.
                runs.push_back(ScheduledRun::fromJSON(element));
            } catch (const JSONDecodingError&) {
                // One unreadable run must not cost the others: the next save writes the list back.
            }
        }
    } catch (const JSONDecodingError&) {
        return {};
    }
    return runs;
}

}  // namespace

ScheduledRunList::ScheduledRunList(std::vector<ScheduledRun> runs) : m_runs(std::move(runs)) {
    sortByDate();
    // Must follow the sort, so that the latest runs are the ones cut: of 22 runs, the last two by
    // date go. The number of usage-limit runs is not limited here, only in add.
    if (m_runs.size() > maxRuns) m_runs.erase(m_runs.begin() + maxRuns, m_runs.end());
}

void ScheduledRunList::sortByDate() {
    // Stable, so runs with equal dates do not change places when the list is sorted again.
    std::stable_sort(m_runs.begin(), m_runs.end(),
                     [](const ScheduledRun& a, const ScheduledRun& b) { return a.date < b.date; });
}

bool ScheduledRunList::add(ScheduledRun run, Date now) {
    // Comes before the removal below, so a run that is already over cannot push out the current
    // usage-limit run.
    if (run.isFinished(now)) return false;
    if (run.source == ScheduledRun::Source::usageLimit) {
        std::erase_if(m_runs, [](const ScheduledRun& r) { return r.source == ScheduledRun::Source::usageLimit; });
    }
    // Counted after the removal: a full list of 20 with one usage-limit run drops to 19 and has
    // room for its replacement.
    if (m_runs.size() >= maxRuns) return false;
    m_runs.push_back(std::move(run));
    // The new run was appended, so the stable sort puts it after those with the same date.
    sortByDate();
    return true;
}

std::optional<ScheduledRun> ScheduledRunList::remove(std::string_view id) {
    const auto found = std::find_if(m_runs.begin(), m_runs.end(), [&](const ScheduledRun& r) { return r.id == id; });
    if (found == m_runs.end()) return std::nullopt;
    // Moved out before the erase, which destroys the element and makes `found` invalid.
    ScheduledRun removed = std::move(*found);
    m_runs.erase(found);
    return removed;
}

void ScheduledRunList::markWakeScheduled(std::string_view id, bool scheduled) {
    const auto found = std::find_if(m_runs.begin(), m_runs.end(), [&](const ScheduledRun& r) { return r.id == id; });
    if (found != m_runs.end()) found->wakeScheduled = scheduled;
}

std::vector<ScheduledRun> ScheduledRunList::pruneFinished(Date at) {
    // Unfinished runs go to the front and finished ones to the back, each group in its old order,
    // so the list remains sorted by date.
    const auto kept =
        std::stable_partition(m_runs.begin(), m_runs.end(), [&](const ScheduledRun& r) { return !r.isFinished(at); });
    // Takes the contents of the tail, leaving moved-from runs that the next line erases.
    std::vector<ScheduledRun> finished(std::make_move_iterator(kept), std::make_move_iterator(m_runs.end()));
    m_runs.erase(kept, m_runs.end());
    return finished;
}

std::vector<Holder> ScheduledRunList::holders(Date at) const {
    const UserContext& user = UserContext::current();
    return holders(at, user.calendar(), user.locale());
}

std::vector<Holder> ScheduledRunList::holders(Date at, const Calendar& calendar, const Locale& locale) const {
    std::vector<Holder> result;
    for (const ScheduledRun& run : m_runs) {
        if (auto holder = run.holder(at, calendar, locale)) result.push_back(std::move(*holder));
    }
    return result;
}

std::optional<Date> ScheduledRunList::nextDeadline(Date after) const {
    EarliestDateAfter earliest(after);
    for (const ScheduledRun& run : m_runs) {
        // Both moments count: at the start a holder appears or changes its label, and at the end
        // it goes away.
        earliest.offer(run.date);
        earliest.offer(run.end());
    }
    return earliest.date();
}

ScheduledRun ScheduledRunList::usageLimitRun(Date reset) {
    // For a reset at 15:00 the run starts at 14:58 and ends at 15:28. keepAwakeUntil is false, so
    // it gives no holder before 14:58.
    return ScheduledRun(UUID::random().uuidString(), reset.adding(-usageLimitLead), usageLimitFollowUp, false,
                        ScheduledRun::Source::usageLimit, false);
}

std::optional<Data> ScheduledRunList::encoded() const {
    try {
        OrderedJSON::Array elements;
        elements.reserve(m_runs.size());
        for (const ScheduledRun& run : m_runs) elements.push_back(run.toJSON());
        // Reached only when each run could be written; one failure gives no data at all rather
        // than a shorter list.
        return JSONCoding::writeData(OrderedJSON::array(std::move(elements)));
    } catch (const JSONEncodingError&) {
        return std::nullopt;
    }
}

ScheduledRunList ScheduledRunList::decode(const std::optional<Data>& data) {
    if (!data) return {};
    return ScheduledRunList(decodedRuns(*data));
}

std::optional<ScheduledRunList::Reload> ScheduledRunList::reloaded(const std::optional<Data>& data) const {
    ScheduledRunList stored = decode(data);
    // Compares whole runs in order, so a change of wakeScheduled alone already gives a Reload,
    // with nothing in removed.
    if (stored == *this) return std::nullopt;
    std::vector<ScheduledRun> removed;
    for (const ScheduledRun& run : m_runs) {
        // Matched by id only: a run whose date or length was changed in the stored list still
        // counts as kept.
        const bool kept = std::any_of(stored.m_runs.begin(), stored.m_runs.end(),
                                      [&](const ScheduledRun& r) { return r.id == run.id; });
        if (!kept) removed.push_back(run);
    }
    return Reload{std::move(stored), std::move(removed)};
}

}  // namespace beamwisp

std::size_t std::hash<beamwisp::ScheduledRunList>::operator()(const beamwisp::ScheduledRunList& list) const noexcept {
    return beamwisp::combinedHash(list.runs());
}
