/*
 * Checks when two successive readings of an agent session count as a finish. Each row pairs an
 * older reading, which may be absent, with a current one, and AgentFinish::finished answers from
 * those two. A higher turn count is enough by itself; otherwise the session must have just changed
 * to ended, have been active at some time and have no hook phase.
 */
#include "BeamwispKit/Agents/AgentFinish.hpp"

#include "BeamwispKit/Agents/AgentActivityTracker.hpp"

#include "support/TestDates.hpp"

#include <gtest/gtest.h>

#include <optional>

using namespace beamwisp;
using beamwisp::test::utcDate;

namespace {

const Date kSeen = utcDate("2024-06-14T09:00:00Z");

// Only the tracker makes sessions; the fields that matter here are then set by hand.
AgentSession reading(int turns, AgentActivity activity, std::optional<Date> lastActive = std::nullopt,
                     std::optional<AgentHookPhase> phase = std::nullopt) {
    // The session is copied out of the map, so it outlives this local tracker; at(7) throws if
    // update made no session for the sample's pid.
    AgentActivityTracker tracker;
    tracker.update({AgentSample{.pid = 7, .agentID = "claude"}}, kSeen);
    AgentSession session = tracker.sessions().at(7);
    session.turnsFinished = turns;
    session.activity = activity;
    session.lastActive = lastActive;
    session.hookPhase = phase;
    return session;
}

struct FinishCase {
    const char* name;
    // Empty means the session was not seen before, and is passed as a null pointer below.
    std::optional<AgentSession> old;
    AgentSession current;
    bool finished;
};

}  // namespace

TEST(AgentFinishTest, TurnCountOrAHooklessEndMeansFinished) {
    // In the row where hooks report, only the older reading carries a phase, and that already
    // rules out a finish by ending. The row going from 0 to 1 turns is finished although both
    // readings carry a phase, because hooks do not matter once the count grows.
    const FinishCase cases[] = {
        {"a turn-done event raised the count", reading(2, AgentActivity::working), reading(3, AgentActivity::waiting),
         true},
        {"the count grew even while the session ended with hooks",
         reading(0, AgentActivity::working, kSeen, AgentHookPhase::working),
         reading(1, AgentActivity::ended, kSeen, AgentHookPhase::turnDone), true},
        {"no earlier reading", std::nullopt, reading(5, AgentActivity::ended, kSeen), false},
        {"the same count", reading(3, AgentActivity::working), reading(3, AgentActivity::working), false},
        {"a smaller count is no finish", reading(3, AgentActivity::working), reading(2, AgentActivity::working), false},
        {"ended after working, never reported through hooks", reading(0, AgentActivity::working, kSeen),
         reading(0, AgentActivity::ended, kSeen), true},
        {"ended after working, but hooks report for it",
         reading(0, AgentActivity::working, kSeen, AgentHookPhase::needsInput), reading(0, AgentActivity::ended, kSeen),
         false},
        {"ended without ever being active", reading(0, AgentActivity::waiting), reading(0, AgentActivity::ended),
         false},
        {"already ended before", reading(0, AgentActivity::ended, kSeen), reading(0, AgentActivity::ended, kSeen),
         false},
        {"active but not ended yet", reading(0, AgentActivity::working, kSeen),
         reading(0, AgentActivity::waiting, kSeen), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AgentFinish::finished(c.old ? &*c.old : nullptr, c.current), c.finished);
    }
}
