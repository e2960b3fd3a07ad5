/*
 * Follows one absence from leaving to return and condenses it into a recap. Leaving opens a
 * stretch with a baseline of finished turns per session; later observations update one run per
 * session against that baseline, while thermal and awake readings accumulate beside them.
 * Returning takes a last observation, closes the stretch, and yields a recap only if the absence
 * was long enough and some agent did something.
 */
#include "BeamwispKit/Away/AwayTracker.hpp"

#include <algorithm>

namespace beamwisp {
namespace {

// The same key serves the baseline and the runs, so both lookups must build it here.
std::string runID(const AwaySession& session) { return "agent." + std::to_string(session.pid); }

// The run starts with the session's present activity, so the follow() call right after it sees no
// change into needing input.
AwayAgentRun firstRun(std::string id, const AwaySession& session) {
    return AwayAgentRun{
        .id = std::move(id),
        .agentName = session.agentName,
        .folder = session.folderName,
        .activity = session.activity,
    };
}

// A session counts as needing the user once per time it enters that state; a session first
// seen needing input already needed the user before the absence.
void follow(AwayAgentRun& run, const AwaySession& session, long long turnsAtStart) {
    // Only the change counts: working, needsInput, needsInput, working, needsInput adds 2.
    if (session.activity == AgentActivity::needsInput && run.activity != AgentActivity::needsInput) {
        run.timesNeededYou += 1;
    } else if (session.activity == AgentActivity::working) {
        run.worked = true;
    }
    // Recomputed from the baseline rather than added up, so observing the same session twice
    // doesn't double its turns. A count below the baseline, say 3 against 5, reads as 0.
    run.turnsFinished = std::max(session.turnsFinished - turnsAtStart, 0LL);
    run.activity = session.activity;
    // A session that no longer reports a folder keeps the last one known.
    if (session.folderName) run.folder = session.folderName;
}

bool didSomething(const AwayAgentRun& run) { return run.worked || run.turnsFinished > 0 || run.timesNeededYou > 0; }

std::vector<AwayAgentRun> recappedRuns(const std::map<std::string, AwayAgentRun>& runs) {
    std::vector<AwayAgentRun> result;
    for (const auto& [id, run] : runs) {
        if (didSomething(run)) result.push_back(run);
    }
    std::sort(result.begin(), result.end(), [](const AwayAgentRun& a, const AwayAgentRun& b) {
        if (a.agentName != b.agentName) return a.agentName < b.agentName;
        return a.id < b.id;
    });
    return result;
}

// A date that lies before the start of the period counts as no time instead of subtracting from
// the total.
double secondsFrom(Date from, Date to) { return std::max(to.secondsSince(from), 0.0); }

}  // namespace

std::optional<Date> AwayTracker::awaySince() const {
    if (!m_stretch) return std::nullopt;
    return m_stretch->start;
}

void AwayTracker::leave(Date at, AwayReason reason, std::optional<long long> battery, ThermalLevel thermal, bool awake,
                        const std::vector<AwaySession>& sessions) {
    if (m_stretch) {
        // The reason sets the minimum length, so a lid closed during an idle absence lowers it
        // from 1800 to 300 seconds for the whole stretch.
        if (reason == AwayReason::lid) m_stretch->reason = reason;
        if (at < m_stretch->start) m_stretch->start = at;
        return;
    }
    Stretch stretch{
        .start = at,
        .reason = reason,
        .batteryStart = battery,
        .maxThermal = thermal,
        .awakeSince = awake ? std::optional(at) : std::nullopt,
        .awakeTotal = 0,
        .turnsAtStart = {},
        .runs = {},
    };
    // Sessions that already ended are counted from here too: the turns they finished before the
    // user left must not read as work done while the user was away.
    for (const AwaySession& session : sessions) stretch.turnsAtStart[runID(session)] = session.turnsFinished;
    m_stretch = std::move(stretch);
    // Must follow the assignment, since observe() does nothing without an open stretch. It records
    // each session's activity at the start, against which later changes are judged.
    observe(sessions);
}

void AwayTracker::observe(const std::vector<AwaySession>& sessions) {
    if (!m_stretch) return;
    for (const AwaySession& session : sessions) {
        std::string id = runID(session);
        const auto start = m_stretch->turnsAtStart.find(id);
        // A session missing from the baseline appeared during the absence, so all its turns count.
        const long long turnsAtStart = start == m_stretch->turnsAtStart.end() ? 0 : start->second;
        auto run = m_stretch->runs.find(id);
        if (run == m_stretch->runs.end()) run = m_stretch->runs.emplace(id, firstRun(id, session)).first;
        follow(run->second, session, turnsAtStart);
    }
}

void AwayTracker::thermal(ThermalLevel level) {
    if (m_stretch) m_stretch->maxThermal = std::max(m_stretch->maxThermal, level);
}

void AwayTracker::awake(bool isAwake, Date at) {
    if (!m_stretch) return;
    if (isAwake) {
        // A repeated "awake" keeps the earlier start; overwriting it would lose the time already
        // running.
        if (!m_stretch->awakeSince) m_stretch->awakeSince = at;
    } else if (m_stretch->awakeSince) {
        m_stretch->awakeTotal += secondsFrom(*m_stretch->awakeSince, at);
        m_stretch->awakeSince.reset();
    }
}

std::optional<AwayRecap> AwayTracker::returned(Date at, std::optional<long long> battery,
                                               const std::vector<AwaySession>& sessions) {
    // Picks up turns and needs since the last observation, so it has to run before the stretch is
    // taken away.
    observe(sessions);
    if (!m_stretch) return std::nullopt;
    const Stretch stretch = std::move(*m_stretch);
    // Moving out of the optional leaves it engaged, so this reset is what ends the absence. It
    // precedes the early returns so that an absence without a recap is closed too.
    m_stretch.reset();

    const double away = at.secondsSince(stretch.start);
    if (away < stretch.reason.minimumAway()) return std::nullopt;
    std::vector<AwayAgentRun> agents = recappedRuns(stretch.runs);
    if (agents.empty()) return std::nullopt;
    // A period still open is counted up to the return.
    const double keptAwake = stretch.awakeTotal + (stretch.awakeSince ? secondsFrom(*stretch.awakeSince, at) : 0.0);
    return AwayRecap{
        .start = stretch.start,
        .end = at,
        .reason = stretch.reason,
        .awakeSeconds = std::min(away, keptAwake),
        .agents = std::move(agents),
        .batteryStart = stretch.batteryStart,
        .batteryEnd = stretch.batteryStart ? battery : std::nullopt,
        .maxThermal = stretch.maxThermal,
    };
}

}  // namespace beamwisp
