/*
 * Checks how agent sessions, the agent settings and the current holders become the block that the
 * view draws. Sessions that need input become rows of their own, and other live sessions become
 * lines. The fixture passes a UTC calendar and a US English locale, so the expected times do not
 * depend on the machine.
 */
#include "Beamwisp/Views/AgentViews/AgentLinePresentation.hpp"

#include "BeamwispKit/Agents/AgentActivityTracker.hpp"
#include "support/TestDates.hpp"

#include <gtest/gtest.h>

namespace beamwisp {
namespace {

const Date now = test::utcDate("2024-06-14T09:00:00Z");

// Lets a real tracker make the session, so its id and other fields are filled in as usual, then
// sets the activity the test wants. The folder is copied into the sample first and moved only
// afterwards.
AgentSession session(std::int32_t pid, std::string agentID, AgentActivity activity,
                     std::optional<std::string> cwd = "/home/u/api") {
    AgentActivityTracker tracker;
    tracker.update({AgentSample{pid, agentID, cwd, 0}}, now);
    AgentSession made = tracker.list().at(0);
    made.activity = activity;
    made.cwd = std::move(cwd);
    return made;
}

// Carries the session's id and live line, which tie the holder to its session. An empty expiry
// means that it has no set end.
Holder agentHolder(const AgentSession& of, std::optional<Date> expiry) {
    return Holder{of.id(), HolderKind::agent, of.liveLine(), now, expiry, false, std::nullopt};
}

class AgentLinePresentationTest : public ::testing::Test {
protected:
    // Starts from the default settings with agents switched on. It is not const, so a test can
    // change it before calling block.
    AgentSettings settings = [] {
        AgentSettings on;
        on.enabled = true;
        return on;
    }();
    Calendar calendar{TimeZone::utc()};
    Locale locale{"en_US"};

    // The look function takes the sessions that need input as a separate list, so they are picked
    // out here from the same sessions to keep the two in step.
    AgentBlockLook block(const std::vector<AgentSession>& sessions, const std::vector<Holder>& holders = {}) const {
        std::vector<AgentSession> needing;
        for (const auto& s : sessions)
            if (s.activity == AgentActivity::needsInput) needing.push_back(s);
        return agentBlockLook(sessions, needing, settings, holders, calendar, locale);
    }
};

TEST_F(AgentLinePresentationTest, TheBlockShowsOnlyWithAgentsOnAndALiveSession) {
    const AgentSession working = session(10, "claude", AgentActivity::working);
    const AgentSession ended = session(11, "claude", AgentActivity::ended);
    EXPECT_TRUE(block({working}).visible);
    EXPECT_FALSE(block({ended}).visible);
    EXPECT_FALSE(block({}).visible);
    settings.enabled = false;
    EXPECT_FALSE(block({working}).visible);
}

TEST_F(AgentLinePresentationTest, ASessionThatNeedsYouIsARowAndNeverALine) {
    AgentSession waiting = session(20, "codex", AgentActivity::needsInput);
    waiting.hookDetail = "Allow rm?";
    AgentSession bare = session(21, "no-such-agent", AgentActivity::needsInput, std::nullopt);
    const AgentBlockLook look = block({waiting, bare});
    EXPECT_TRUE(look.visible);
    EXPECT_TRUE(look.lines.empty());
    ASSERT_EQ(look.needsYou.size(), 2U);
    EXPECT_EQ(look.needsYou[0].title, waiting.agentName() + " Needs You");
    // The folder is shortened to its last part, so "/home/u/api" gives "api", and a middle dot
    // joins it to the hook's detail.
    EXPECT_EQ(look.needsYou[0].detail, "api \u00b7 Allow rm?");
    EXPECT_EQ(look.needsYou[0].pid, 20);
    EXPECT_EQ(look.needsYou[0].showHelp, "Brings the terminal running " + waiting.agentName() + " to the front");
    // Neither folder nor detail: the title alone; an unknown agent goes by its id.
    EXPECT_EQ(look.needsYou[1].title, "no-such-agent Needs You");
    EXPECT_EQ(look.needsYou[1].detail, "");
}

TEST_F(AgentLinePresentationTest, LinesTellUntilWhenTheyKeepAwakeOrThatTheyOnlyTrack) {
    const AgentSession timed = session(30, "claude", AgentActivity::working);
    const AgentSession open = session(31, "claude", AgentActivity::waiting, std::nullopt);
    const AgentSession tracked = session(32, "codex", AgentActivity::waiting);
    settings.tracking.insert_or_assign("codex", AgentTracking::trackOnly);
    // 21:41 in UTC is written as 9:41 PM, with a narrow no-break space before PM. The tracked
    // session is given no holder.
    const AgentBlockLook look = block(
        {timed, open, tracked}, {agentHolder(timed, test::utcDate("2024-06-14T21:41:00Z")), agentHolder(open, {})});
    ASSERT_EQ(look.lines.size(), 3U);
    struct Row {
        const char* name;
        AgentLineLook look;
    };
    // Without a folder, the live line is repeated where the path would stand. Without an expiry,
    // both the time and its explanation stay empty, though the session has a holder.
    const std::vector<Row> rows = {
        {"with an expiry",
         {timed.id(), true, timed.liveLine(), "/home/u/api", "9:41\u202fPM",
          "Keeps your computer awake until 9:41\u202fPM", true}},
        {"without an expiry", {open.id(), false, open.liveLine(), open.liveLine(), "", "", true}},
        {"track only, no holder",
         {tracked.id(), false, tracked.liveLine(), "/home/u/api", "Track Only", "Track only", false}},
    };
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(rows[i].name);
        EXPECT_EQ(look.lines[i], rows[i].look);
    }
}

}  // namespace
}  // namespace beamwisp
