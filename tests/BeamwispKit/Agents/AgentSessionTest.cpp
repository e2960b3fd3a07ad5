/*
 * Checks the texts and comparisons of an agent session, which joins a process id, an agent, a
 * folder and an activity. Sessions are obtained by feeding a sample to an activity tracker and
 * taking out the result, so they start out waiting. Tests that need another state then change
 * fields on their own copy. The last test feeds two samples to one tracker to show that its
 * internal timekeeping counts towards equality and hash.
 */
#include "BeamwispKit/Agents/AgentSession.hpp"
#include "BeamwispKit/Agents/AgentActivity.hpp"
#include "BeamwispKit/Agents/AgentActivityTracker.hpp"
#include "support/TestDates.hpp"
#include "support/TextEnumerationTesting.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

using namespace beamwisp;

namespace {

// A fixed UTC time keeps the samples independent of the clock and time zone of the machine.
const Date kAgentSessionStart = test::utcDate("2025-03-01T09:00:00Z");

// Sessions are made only by the tracker: a first sample makes a waiting one.
AgentSession sessionOf(std::int32_t pid, const std::string& agentID, std::optional<std::string> cwd) {
    AgentActivityTracker tracker;
    tracker.update({AgentSample{.pid = pid, .agentID = agentID, .cwd = std::move(cwd)}}, kAgentSessionStart);
    // Sessions are keyed by process id, and at() throws if the sample made none. The session is
    // returned by value, so it outlives the local tracker.
    return tracker.sessions().at(pid);
}

}  // namespace

TEST(AgentActivityTest, RawValuesTitlesWordsAndOrder) {
    // The second list holds near misses: a hyphenated form, a title, the word used for an ended
    // session, and empty text.
    test::expectRawValues<AgentActivity>({{AgentActivity::working, "working"},
                                          {AgentActivity::waiting, "waiting"},
                                          {AgentActivity::needsInput, "needsInput"},
                                          {AgentActivity::ended, "ended"}},
                                         {"needs-input", "Working", "finished", ""});
    // Raw value, title and word can differ for one case: needsInput is titled "Needs You" and
    // reads "needs you" inside a sentence, while ended shows as finished.
    EXPECT_EQ(test::titles<AgentActivity>(), (std::vector<std::string>{"Working", "Waiting", "Needs You", "Finished"}));
    std::vector<std::string> words;
    for (const AgentActivity activity : AgentActivity::allCases()) words.emplace_back(activity.word());
    EXPECT_EQ(words, (std::vector<std::string>{"working", "waiting", "needs you", "finished"}));
}

TEST(AgentSessionTest, DerivedTexts) {
    struct Row {
        const char* name;
        std::int32_t pid;
        const char* agent;
        std::optional<std::string> cwd;
        const char* id;
        std::optional<std::string> folder;
        const char* liveLine;
        const char* label;
    };
    // The folder name is the last path component once trailing slashes are ignored:
    // "/Users/u/web/" gives "web". When nothing remains, as for "/" or an empty path, the folder
    // part disappears together with its separator or its "in". An agent outside the catalogue is
    // shown by its id.
    const Row rows[] = {
        {"catalogued agent in a folder", 4242, "codex", "/Users/u/api-server", "agent.4242", "api-server",
         "Codex · api-server · waiting", "Codex waiting in api-server"},
        {"trailing slash", 7, "claude", "/Users/u/web/", "agent.7", "web", "Claude Code · web · waiting",
         "Claude Code waiting in web"},
        {"relative folder", 7, "aider", "api", "agent.7", "api", "Aider · api · waiting", "Aider waiting in api"},
        {"the root folder has no name", 7, "amp", "/", "agent.7", std::nullopt, "Amp · waiting", "Amp waiting"},
        {"slashes only", 7, "amp", "//", "agent.7", std::nullopt, "Amp · waiting", "Amp waiting"},
        {"empty folder", 7, "amp", "", "agent.7", std::nullopt, "Amp · waiting", "Amp waiting"},
        {"no folder", 7, "goose", std::nullopt, "agent.7", std::nullopt, "Goose · waiting", "Goose waiting"},
        {"agent outside the catalogue", 7, "mystery", "/x", "agent.7", "x", "mystery · x · waiting",
         "mystery waiting in x"},
        {"negative pid", -12, "crush", std::nullopt, "agent.-12", std::nullopt, "Crush · waiting", "Crush waiting"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const AgentSession session = sessionOf(row.pid, row.agent, row.cwd);
        EXPECT_EQ(session.id(), row.id);
        EXPECT_EQ(session.folderName(), row.folder);
        EXPECT_EQ(session.liveLine(), row.liveLine);
        EXPECT_EQ(AgentActivityTracker::label(session), row.label);
    }
}

TEST(AgentSessionTest, ActivityWordsInTexts) {
    AgentSession session = sessionOf(9, "codex", "/Users/u/api-server");
    // Texts follow the current fields, so changing the activity on this copy changes both results
    // without another sample.
    session.activity = AgentActivity::needsInput;
    EXPECT_EQ(session.liveLine(), "Codex · api-server · needs you");
    EXPECT_EQ(AgentActivityTracker::label(session), "Codex needs you in api-server");
    session.activity = AgentActivity::ended;
    session.cwd.reset();
    EXPECT_EQ(AgentActivityTracker::label(session), "Codex finished");
}

TEST(AgentSessionTest, ConnectedOnceAHookArrived) {
    AgentSession session = sessionOf(9, "claude", std::nullopt);
    EXPECT_FALSE(session.isConnected());
    // Even the phase that closes a session counts as a connection, because it shows that a hook
    // arrived.
    session.hookPhase = AgentHookPhase::sessionEnd;
    EXPECT_TRUE(session.isConnected());
}

TEST(AgentSessionTest, EqualityAndHashCoverTheBookkeeping) {
    AgentActivityTracker tracker;
    tracker.update({AgentSample{.pid = 5, .agentID = "claude", .cpuSeconds = 1}}, kAgentSessionStart);
    const AgentSession before = tracker.sessions().at(5);
    // The CPU time is the same as five seconds earlier, so the activity stays put and only the
    // bookkeeping moves on.
    tracker.update({AgentSample{.pid = 5, .agentID = "claude", .cpuSeconds = 1}}, kAgentSessionStart.adding(5));
    const AgentSession after = tracker.sessions().at(5);
    // Only the time of the last sample differs.
    EXPECT_EQ(after.activity, before.activity);
    EXPECT_NE(after, before);
    EXPECT_NE(std::hash<AgentSession>{}(after), std::hash<AgentSession>{}(before));
    EXPECT_EQ(std::hash<AgentSession>{}(before), std::hash<AgentSession>{}(AgentSession(before)));
}
