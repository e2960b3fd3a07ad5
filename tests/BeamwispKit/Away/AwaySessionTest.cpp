/*
 * Checks how a tracked agent session is reduced to the values a recap needs, such as a readable
 * agent name and the last part of its folder. The session comes from a real activity tracker, and
 * a test may then change its public fields before converting it.
 */
#include "BeamwispKit/Away/AwaySession.hpp"

#include "BeamwispKit/Agents/AgentActivityTracker.hpp"
#include "BeamwispKit/Agents/AgentSession.hpp"
#include "support/TestDates.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

using namespace beamwisp;

namespace {

// Sessions are made only by the agent tracker: a first sample makes a waiting one.
AgentSession agentSessionOf(std::int32_t pid, const std::string& agentID, std::optional<std::string> cwd) {
    // The tracker ends with this call, so the session is returned by value. at() throws if the
    // sample made no session, which stops a broken setup before any comparison.
    AgentActivityTracker tracker;
    tracker.update({AgentSample{.pid = pid, .agentID = agentID, .cwd = std::move(cwd)}},
                   test::utcDate("2025-03-01T09:00:00Z"));
    return tracker.sessions().at(pid);
}

}  // namespace

TEST(AwaySessionTest, ReadsWhatTheAgentSessionShows) {
    AgentSession session = agentSessionOf(4242, "codex", "/Users/u/api-server/");
    // Set by hand, because a single sample gives a waiting session without finished turns.
    session.activity = AgentActivity::needsInput;
    session.turnsFinished = 3;
    // The slash at the end of the path doesn't leave the folder name empty.
    EXPECT_EQ(AwaySession::from(session), (AwaySession{.pid = 4242,
                                                       .agentName = "Codex",
                                                       .folderName = "api-server",
                                                       .activity = AgentActivity::needsInput,
                                                       .turnsFinished = 3}));

    // An agent outside the catalogue goes by its id; the root folder has no name.
    EXPECT_EQ(AwaySession::from(agentSessionOf(7, "mystery", "/")), (AwaySession{.pid = 7,
                                                                                 .agentName = "mystery",
                                                                                 .folderName = std::nullopt,
                                                                                 .activity = AgentActivity::waiting,
                                                                                 .turnsFinished = 0}));
}
