/*
 * Turns process samples and hook events into one session per pid. update() starts new sessions and
 * continues known ones through sample(), which weighs a hook report against measured processor
 * use, output and child processes; it then ends sessions that were not sampled and retries waiting
 * events. apply() routes an event through match() to applyTo(), or parks it in m_pending for a
 * later update(). The lists and holders are computed from the session table on each call and
 * change nothing in it.
 */
#include "BeamwispKit/Agents/AgentActivityTracker.hpp"

#include <algorithm>
#include <set>
#include <tuple>

namespace beamwisp {
namespace {

bool isLive(const AgentSession& session) { return session.activity != AgentActivity::ended; }

bool isLiveSessionOf(const AgentSession& session, const std::string& agentID) {
    return isLive(session) && session.agentID == agentID;
}

// A total order: live first, then first sighting, then pid.
bool precedesInList(const AgentSession& a, const AgentSession& b) {
    // Liveness is negated because false sorts before true.
    return std::make_tuple(!isLive(a), a.firstSeen, a.pid) < std::make_tuple(!isLive(b), b.firstSeen, b.pid);
}

// The date a session's request for the user is ordered by.
Date requestDate(const AgentSession& session) { return session.hookAt.value_or(session.firstSeen); }

bool precedesInNeedsInput(const AgentSession& a, const AgentSession& b) {
    return std::make_tuple(requestDate(a), a.pid) < std::make_tuple(requestDate(b), b.pid);
}

}  // namespace

void AgentActivityTracker::update(const std::vector<AgentSample>& samples, Date now) {
    std::set<std::int32_t> seen;
    for (const AgentSample& next : samples) {
        seen.insert(next.pid);
        const auto found = m_sessions.find(next.pid);
        // A pid whose session has ended, or that now belongs to another agent, is taken as a new
        // process. Its entry is replaced whole, so no hook state or turn count carries over.
        if (found != m_sessions.end() && isLiveSessionOf(found->second, next.agentID)) {
            sample(found->second, next, now);
        } else {
            m_sessions.insert_or_assign(next.pid, AgentSession(next, now));
        }
    }

    for (auto entry = m_sessions.begin(); entry != m_sessions.end();) {
        AgentSession& session = entry->second;
        if (seen.contains(entry->first)) {
            ++entry;
        } else if (!isLive(session) && now.secondsSince(session.m_lastSampleAt) > endedRetention) {
            entry = m_sessions.erase(entry);
        } else {
            if (isLive(session)) {
                session.activity = AgentActivity::ended;
                session.m_lastSampleAt = now;
            }
            ++entry;
        }
    }

    // Runs last, so that a waiting event can find a session started in this pass and cannot match
    // one that has just ended.
    retryPending(now);
}

void AgentActivityTracker::sample(AgentSession& session, const AgentSample& sample, Date now) const {
    // The floor prevents a division by zero when two passes carry the same time, and a negative
    // rate when the clock goes back. 0.2 processor seconds over 5 seconds give a rate of 0.04,
    // above the default threshold of 0.03.
    const double elapsed = std::max(now.secondsSince(session.m_lastSampleAt), 0.001);
    // Processor time that went backwards (a descendant that exited) counts as no use.
    const double rate = std::max(sample.cpuSeconds - session.m_lastCPU, 0.0) / elapsed;
    const bool newOutput = sample.outputDate && (!session.m_lastOutput || *session.m_lastOutput < *sample.outputDate);
    const bool childrenChanged = sample.descendants != session.m_lastDescendants;
    // With the defaults, a rate of 0.01 is busy if there is new output and otherwise not. A change
    // among the descendants is enough by itself, even at a rate of zero.
    const bool busy = rate >= cpuThreshold || childrenChanged || (newOutput && rate >= outputCPUFloor);

    // Used wherever no hook report decides. A quiet session keeps its old lastActive, so the
    // cool-down in holder() goes on running out.
    const auto followMeasurement = [&] {
        session.activity = busy ? AgentActivity::working : AgentActivity::waiting;
        if (busy) session.lastActive = now;
    };
    if (!session.hookPhase || !session.hookAt) {
        followMeasurement();
    } else {
        const double hookAge = now.secondsSince(*session.hookAt);
        switch (*session.hookPhase) {
        case AgentHookPhase::turnDone:
        case AgentHookPhase::sessionEnd:
            // While this report holds, a process that is still busy reads as waiting and its
            // lastActive does not move. A change among its descendants hands the decision back to
            // the measurement early.
            if (!childrenChanged && hookAge < hookStickiness) {
                session.activity = AgentActivity::waiting;
            } else {
                followMeasurement();
            }
            break;
        case AgentHookPhase::working:
            // During the hold each sample moves lastActive, even when the process uses no
            // processor time, which keeps its holder from expiring.
            if (hookAge < hookStickiness) {
                session.activity = AgentActivity::working;
                session.lastActive = now;
            } else {
                followMeasurement();
            }
            break;
        case AgentHookPhase::needsInput:
            // New child processes mean the user answered and the agent went on.
            if (childrenChanged) {
                session.activity = AgentActivity::working;
                // The phase is rewritten along with the activity. Otherwise the next sample,
                // finding the same children, would return the session to needs-input.
                session.hookPhase = AgentHookPhase::working;
                session.hookAt = now;
                session.hookDetail.reset();
                session.lastActive = now;
            } else if (hookAge < needsInputHold()) {
                session.activity = AgentActivity::needsInput;
            } else {
                followMeasurement();
            }
            break;
        }
    }

    if (sample.cwd) session.cwd = sample.cwd;
    // The readings are stored after the comparisons above, which need the previous ones. A sample
    // without an output date keeps the last known date, so the same date seen again later is not
    // taken for new output.
    session.m_lastSampleAt = now;
    session.m_lastCPU = sample.cpuSeconds;
    session.m_lastDescendants = sample.descendants;
    if (sample.outputDate) session.m_lastOutput = sample.outputDate;
}

void AgentActivityTracker::retryPending(Date now) {
    // Taking the whole list out first lets the loop put unmatched events back into m_pending in
    // their old order.
    std::vector<AgentHookEvent> waiting = std::exchange(m_pending, {});
    for (AgentHookEvent& event : waiting) {
        // Age is tested before matching: with the default of 60, an event 61 seconds old is
        // dropped even if its session has now appeared.
        if (now.secondsSince(event.date) > pendingRetention) continue;
        if (const auto pid = match(event)) {
            applyTo(event, *pid);
        } else {
            m_pending.push_back(std::move(event));
        }
    }
}

std::optional<std::int32_t> AgentActivityTracker::match(const AgentHookEvent& event) const {
    std::vector<const AgentSession*> candidates;
    for (const auto& [pid, session] : m_sessions) {
        if (isLiveSessionOf(session, event.agentID)) candidates.push_back(&session);
    }
    for (const std::int32_t pid : event.pids) {
        const bool named = std::any_of(candidates.begin(), candidates.end(),
                                       [&](const AgentSession* candidate) { return candidate->pid == pid; });
        if (named) return pid;
    }
    // Two sessions in the same folder are ambiguous, and the last rule then fails too, so the
    // event stays unmatched. With no session in the folder, a lone candidate is still taken even
    // though its cwd differs.
    if (event.cwd) {
        std::vector<const AgentSession*> inFolder;
        std::copy_if(candidates.begin(), candidates.end(), std::back_inserter(inFolder),
                     [&](const AgentSession* candidate) { return candidate->cwd == event.cwd; });
        if (inFolder.size() == 1) return inFolder.front()->pid;
    }
    if (candidates.size() == 1) return candidates.front()->pid;
    return std::nullopt;
}

std::optional<std::int32_t> AgentActivityTracker::apply(const AgentHookEvent& event) {
    if (const auto pid = match(event)) {
        applyTo(event, *pid);
        return pid;
    }
    std::erase_if(m_pending, [&](const AgentHookEvent& waiting) {
        return event.date.secondsSince(waiting.date) > pendingRetention;
    });
    m_pending.push_back(event);
    // The cut is made at the front, so the latest arrivals stay.
    if (m_pending.size() > maxPending) m_pending.erase(m_pending.begin(), m_pending.end() - maxPending);
    return std::nullopt;
}

void AgentActivityTracker::applyTo(const AgentHookEvent& event, std::int32_t pid) {
    const auto found = m_sessions.find(pid);
    if (found == m_sessions.end()) return;
    AgentSession& session = found->second;
    session.hookPhase = event.phase;
    // This is the event's own date, not the time it is applied, so an event that waited in
    // m_pending has already used up part of its hold.
    session.hookAt = event.date;
    session.hookDetail = event.phase == AgentHookPhase::needsInput ? event.detail : std::nullopt;
    if (!session.cwd) session.cwd = event.cwd;
    switch (event.phase) {
    case AgentHookPhase::working:
        session.activity = AgentActivity::working;
        session.lastActive = event.date;
        break;
    case AgentHookPhase::needsInput:
        session.activity = AgentActivity::needsInput;
        session.lastActive = event.date;
        break;
    case AgentHookPhase::turnDone:
        session.activity = AgentActivity::waiting;
        session.lastActive = event.date;
        // AgentFinish::finished compares this count between two readings to notice a finished
        // turn.
        ++session.turnsFinished;
        break;
    // Only the process's disappearance ends a session.
    case AgentHookPhase::sessionEnd: session.activity = AgentActivity::waiting; break;
    }
}

double AgentActivityTracker::pollInterval() const {
    const bool anyLive =
        std::any_of(m_sessions.begin(), m_sessions.end(), [](const auto& entry) { return isLive(entry.second); });
    return anyLive ? livePollInterval : idlePollInterval;
}

std::vector<AgentSession> AgentActivityTracker::list() const {
    std::vector<AgentSession> sessions;
    for (const auto& [pid, session] : m_sessions) sessions.push_back(session);
    std::sort(sessions.begin(), sessions.end(), precedesInList);
    return sessions;
}

std::vector<AgentSession> AgentActivityTracker::needingInput() const {
    std::vector<AgentSession> sessions;
    for (const auto& [pid, session] : m_sessions) {
        if (session.activity == AgentActivity::needsInput) sessions.push_back(session);
    }
    std::sort(sessions.begin(), sessions.end(), precedesInNeedsInput);
    return sessions;
}

std::vector<Holder> AgentActivityTracker::holders(const AgentSettings& settings, Date now) const {
    if (!settings.enabled) return {};
    std::vector<Holder> result;
    for (const AgentSession& session : list()) {
        if (auto made = holder(session, settings, now)) result.push_back(std::move(*made));
    }
    return result;
}

// The activity does not decide: an ended or waiting session holds until its cool-down after the
// last activity has passed, and a request for the user holds for three cool-downs.
std::optional<Holder> AgentActivityTracker::holder(const AgentSession& session, const AgentSettings& settings,
                                                   Date now) {
    if (settings.trackingFor(session.agentID) != AgentTracking::hold || !session.lastActive) return std::nullopt;
    const double cooldown = settings.cooldown();
    Date expiry = session.lastActive->adding(cooldown);
    if (session.activity == AgentActivity::needsInput && session.hookAt) {
        // The later expiry wins. With a cool-down of 300 seconds, a request and last activity both
        // at 1000 hold until 1900 instead of 1300.
        expiry = std::max(expiry, session.hookAt->adding(3 * cooldown));
    }
    // An expiry equal to `now` counts as passed.
    if (!(expiry > now)) return std::nullopt;
    return Holder{
        .id = session.id(),
        .kind = HolderKind::agent,
        .label = label(session),
        .start = session.firstSeen,
        .expiry = expiry,
        .wantsDisplay = false,
        .duration = std::nullopt,
    };
}

std::string AgentActivityTracker::label(const AgentSession& session) {
    std::string text = session.agentName() + " " + std::string(session.activity.word());
    if (const auto folder = session.folderName()) text += " in " + *folder;
    return text;
}

}  // namespace beamwisp
