/*
 * Checks the wording of a recap, from the bare duration text up to the whole notification body.
 * The helpers build recaps and runs by hand, without a tracker, so a row sets just the values its
 * text depends on. The texts build on one another: the duration format returns in the title and in
 * the awake time of the facts, and the body puts a line per run above the facts.
 */
#include "BeamwispKit/Away/AwayRecap.hpp"

#include "support/TestDates.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

using namespace beamwisp;
using beamwisp::test::utcDate;

namespace {

struct DurationCase {
    const char* name;
    double seconds;
    const char* text;
};

// Every run gets the same id, since the texts checked here don't show it. A test that tells runs
// apart by id needs another helper.
AwayAgentRun awayRun(const char* agentName, std::optional<std::string> folder, long long turns, long long needed,
                     bool worked, AgentActivity activity) {
    return AwayAgentRun{
        .id = "agent.1",
        .agentName = agentName,
        .folder = std::move(folder),
        .turnsFinished = turns,
        .timesNeededYou = needed,
        .worked = worked,
        .activity = activity,
    };
}

// The absence lasts 3900 seconds whatever awakeSeconds says, because the two are separate values
// in a recap. The agents stay empty until a test fills them in.
AwayRecap recap(double awakeSeconds, std::optional<long long> batteryStart, std::optional<long long> batteryEnd,
                ThermalLevel maxThermal) {
    const Date start = utcDate("2024-06-14T09:00:00Z");
    return AwayRecap{
        .start = start,
        .end = start.adding(3900),
        .reason = AwayReason::lid,
        .awakeSeconds = awakeSeconds,
        .agents = {},
        .batteryStart = batteryStart,
        .batteryEnd = batteryEnd,
        .maxThermal = maxThermal,
    };
}

}  // namespace

TEST(AwayRecapTest, DurationTextTruncatesToWholeMinutes) {
    // Seconds are cut, not rounded, so 3599.9 is still 59m. From an hour on the minutes take two
    // digits, and hours don't roll over into days: 360,660 seconds are 100 hours and 660 seconds,
    // which gives 100h 11m. Negative input and NaN both read as 0m.
    const DurationCase cases[] = {
        {"negative", -300, "0m"},
        {"nothing", 0, "0m"},
        {"just under a minute", 59.9, "0m"},
        {"45 minutes", 2700, "45m"},
        {"just under an hour", 3599.9, "59m"},
        {"an hour pads its minutes", 3600, "1h 00m"},
        {"an hour and five minutes", 3900, "1h 05m"},
        {"twelve hours", 43'200, "12h 00m"},
        {"hours beyond a day", 360'000 + 660, "100h 11m"},
        {"not a number", NAN, "0m"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(awayDurationText(c.seconds), c.text);
    }
}

TEST(AwayRecapTest, TitleShowsHowLongTheUserWasAway) {
    const AwayRecap away = recap(0, std::nullopt, std::nullopt, ThermalLevel::nominal);
    // The end minus the start, 09:00 to 10:05. The awake time of zero plays no part.
    EXPECT_EQ(away.duration(), 3900);
    EXPECT_EQ(away.title(), "While You Were Away \u00B7 1h 05m");
}

namespace {

struct FactsCase {
    const char* name;
    AwayRecap recap;
    const char* facts;
};

}  // namespace

TEST(AwayRecapTest, Facts) {
    // Each row has an awake piece, which needs a full minute before it says "Kept awake". The
    // battery piece needs both percentages, and a nominal thermal level adds nothing. The order is
    // awake time, battery, heat.
    const FactsCase cases[] = {
        {"under a minute awake", recap(59.9, std::nullopt, std::nullopt, ThermalLevel::nominal), "Not kept awake"},
        {"a minute awake", recap(60, std::nullopt, std::nullopt, ThermalLevel::nominal), "Kept awake 1m"},
        {"an hour and five minutes awake", recap(3900, std::nullopt, std::nullopt, ThermalLevel::nominal),
         "Kept awake 1h 05m"},
        {"battery", recap(0, 80, 61, ThermalLevel::nominal), "Not kept awake \u00B7 Battery 80% \u2192 61%"},
        {"battery without an end", recap(0, 80, std::nullopt, ThermalLevel::nominal), "Not kept awake"},
        {"warm", recap(0, std::nullopt, std::nullopt, ThermalLevel::fair), "Not kept awake \u00B7 Ran warm"},
        {"serious is hot", recap(0, std::nullopt, std::nullopt, ThermalLevel::serious),
         "Not kept awake \u00B7 Ran hot"},
        {"critical is hot", recap(0, std::nullopt, std::nullopt, ThermalLevel::critical),
         "Not kept awake \u00B7 Ran hot"},
        {"all pieces", recap(2700, 100, 99, ThermalLevel::fair),
         "Kept awake 45m \u00B7 Battery 100% \u2192 99% \u00B7 Ran warm"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.recap.facts(), c.facts);
    }
}

TEST(AwayRecapTest, NotificationBodyHasALinePerRunThenTheFacts) {
    AwayRecap away = recap(2700, 80, 61, ThermalLevel::nominal);
    away.agents = {awayRun("Claude Code", "api-server", 3, 0, true, AgentActivity::waiting),
                   awayRun("Codex", std::nullopt, 0, 1, false, AgentActivity::needsInput)};
    // The runs keep the order of the vector here. The second has no folder, so its name is
    // followed directly by the colon.
    EXPECT_EQ(away.notificationBody(), "Claude Code \u00B7 api-server: 3 turns finished \u00B7 waiting\n"
                                       "Codex: needs you now\n"
                                       "Kept awake 45m \u00B7 Battery 80% \u2192 61%");
    // Without runs the body is the facts alone, with no empty line before them.
    EXPECT_EQ(recap(0, std::nullopt, std::nullopt, ThermalLevel::nominal).notificationBody(), "Not kept awake");
}

namespace {

struct RunTextCase {
    const char* name;
    AwayAgentRun run;
    const char* title;
    const char* detail;
};

}  // namespace

TEST(AwayRecapTest, RunTexts) {
    using enum AgentActivityCases::Case;
    // A detail joins up to three pieces: the turns, how often the user was needed, and the present
    // activity. "worked" stands in for the turns when none were finished. A single request that is
    // still open reads "needs you now" alone, without "needed you once" before it.
    const RunTextCase cases[] = {
        {"a folder joins the title", awayRun("Codex", "api-server", 2, 0, true, working), "Codex \u00B7 api-server",
         "2 turns finished \u00B7 working"},
        {"one turn", awayRun("Codex", std::nullopt, 1, 0, true, waiting), "Codex", "1 turn finished \u00B7 waiting"},
        {"worked without finishing a turn", awayRun("Codex", std::nullopt, 0, 0, true, ended), "Codex",
         "worked \u00B7 finished"},
        {"needed once, now waiting", awayRun("Aider", std::nullopt, 0, 1, false, waiting), "Aider",
         "needed you once \u00B7 waiting"},
        {"needed once, needs you now", awayRun("Aider", std::nullopt, 0, 1, false, needsInput), "Aider",
         "needs you now"},
        {"needed three times", awayRun("Aider", std::nullopt, 5, 3, true, working), "Aider",
         "5 turns finished \u00B7 needed you 3 times \u00B7 working"},
        {"turns below zero read as none", awayRun("Aider", std::nullopt, -2, 0, false, ended), "Aider", "finished"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.run.title(), c.title);
        EXPECT_EQ(c.run.detail(), c.detail);
    }
}
