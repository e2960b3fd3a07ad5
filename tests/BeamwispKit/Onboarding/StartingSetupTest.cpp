/*
 * Checks the starting setups first as plain values, comparing raw strings, texts and flags with a
 * table, then by applying them to an in-memory defaults store and reading back the stored keys.
 * The fixture owns that store, and the table test for apply swaps in a new one for each row.
 * Onboarding works on the same store: apply records the choice under the setup key, and
 * chosenSetup reads it from there. Whether onboarding was shown has a key of its own, which
 * markShown sets and apply leaves alone.
 */
#include "BeamwispKit/Onboarding/StartingSetup.hpp"

#include "BeamwispKit/Agents/AgentDefaults.hpp"
#include "BeamwispKit/Agents/AgentSettings.hpp"
#include "BeamwispKit/Onboarding/Onboarding.hpp"
#include "BeamwispKit/Preferences/BeamwispDefaults.hpp"
#include "Foundation/UserDefaults.hpp"
#include "support/TextEnumerationTesting.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

using namespace beamwisp;
using beamwisp::test::expectRawValues;

namespace {

class StartingSetupTest : public ::testing::Test {
protected:
    // Gives nullopt for a key that has no stored value, so a test can tell a switch that was never
    // written from one stored as false.
    std::optional<PropertyListValue> stored(const char* key) const {
        return defaults->hasStoredValue(key) ? defaults->object(key) : std::nullopt;
    }

    // Declared before the store because members are initialised in order and the store's
    // initialiser takes it. Destruction runs in reverse, so it also outlives the store.
    NotificationCenter center;
    std::unique_ptr<UserDefaults> defaults = UserDefaults::inMemory(center);
};

struct SetupRow {
    StartingSetup setup;
    const char* title;
    const char* detail;
    const char* symbol;
    LeftClickAction leftClick;
    bool keepDisplayOn;
    bool enablesAgents;
    const char* summary;
};

}  // namespace

TEST(StartingSetupCasesTest, RawValuesAndOfferedOrder) {
    // The last list holds near misses: a wrong capital, an unknown word, a hyphenated spelling and
    // the empty string.
    expectRawValues<StartingSetup>({{StartingSetup::justSwitch, "justSwitch"},
                                    {StartingSetup::longJobs, "longJobs"},
                                    {StartingSetup::agents, "agents"}},
                                   {"Agents", "other", "just-switch", ""});
    EXPECT_EQ(StartingSetup::offered(), StartingSetup::allCases());
}

// The first summary names the machine, so it is worded for Linux.
TEST(StartingSetupCasesTest, TextsAndWhatEachSetupMeans) {
    // The summary has to agree with the flags beside it. A toggle click reads as keeping the
    // computer awake and openPanel as opening the panel, keepDisplayOn picks between the two
    // display endings, and enablesAgents adds the part about coding agents.
    const SetupRow rows[] = {
        {StartingSetup::justSwitch, "Just a Switch", "Click the wisp to stay awake. Right-click for durations.",
         "power", LeftClickAction::toggle, true, false,
         "Left-click keeps your computer awake \u00B7 the display stays on"},
        {StartingSetup::longJobs, "Downloads & Long Jobs",
         "Click for the panel. The display may sleep while work runs.", "arrow.down.circle", LeftClickAction::openPanel,
         false, false, "Left-click opens the panel \u00B7 the display may sleep"},
        {StartingSetup::agents, "AI Agents", "Awake while coding agents work, asleep when they're done.", "sparkles",
         LeftClickAction::openPanel, false, true,
         "Left-click opens the panel \u00B7 coding agents keep it awake \u00B7 the display may sleep"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.title);
        EXPECT_EQ(row.setup.title(), row.title);
        EXPECT_EQ(row.setup.detail(), row.detail);
        EXPECT_EQ(row.setup.symbol(), row.symbol);
        EXPECT_EQ(row.setup.leftClick(), row.leftClick);
        EXPECT_EQ(row.setup.keepDisplayOn(), row.keepDisplayOn);
        EXPECT_EQ(row.setup.enablesAgents(), row.enablesAgents);
        EXPECT_EQ(row.setup.appliedSummary(), row.summary);
    }
}

namespace {

// The optional fields before the setup describe the store ahead of the call, where nullopt leaves
// the key unwritten. An absent agentsAfter is stricter than false: the key must still have no
// value.
struct ApplyCase {
    const char* name;
    std::optional<StartingSetup> previous;  // applied before
    std::optional<bool> agentsBefore;       // switched by hand before
    StartingSetup setup;
    const char* leftClick;
    bool keepDisplayOn;
    std::optional<bool> agentsAfter;  // absent: never written
};

}  // namespace

TEST_F(StartingSetupTest, ApplyWritesTheThreeKeysAndTheSetup) {
    // The agents setup stores true for the agent switch. Another setup stores false only if the
    // recorded setup was agents, and otherwise doesn't touch the switch. So long jobs with the
    // switch at true ends in false after agents, but stays true as a first choice.
    const ApplyCase cases[] = {
        {"agents on fresh defaults", std::nullopt, std::nullopt, StartingSetup::agents, "openPanel", false, true},
        {"a switch after agents turns agents off", StartingSetup::agents, std::nullopt, StartingSetup::justSwitch,
         "toggle", true, false},
        {"long jobs after agents turns agents off", StartingSetup::agents, true, StartingSetup::longJobs, "openPanel",
         false, false},
        {"a first choice keeps agents switched on by hand", std::nullopt, true, StartingSetup::longJobs, "openPanel",
         false, true},
        {"a switch after long jobs leaves the agent switch alone", StartingSetup::longJobs, std::nullopt,
         StartingSetup::justSwitch, "toggle", true, std::nullopt},
        {"the same switch again leaves it alone too", StartingSetup::justSwitch, false, StartingSetup::justSwitch,
         "toggle", true, false},
        {"agents again stays on", StartingSetup::agents, true, StartingSetup::agents, "openPanel", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Values left by an earlier row would spoil a later one: the fourth row ends with the
        // agent switch at true, while the fifth expects it to be absent.
        defaults = UserDefaults::inMemory(center);
        // Seeds only the setup key instead of applying the earlier setup, so the agent switch
        // holds just what agentsBefore says. The second row therefore starts without a stored
        // switch and still expects an explicit false.
        if (c.previous) defaults->set(Onboarding::setupKey, std::string(c.previous->rawValue()));
        if (c.agentsBefore) defaults->set(BeamwispDefaults::agentsEnabled, *c.agentsBefore);

        // The outcome depends on the earlier setup, so apply has to read that key before it
        // overwrites it with the new choice.
        c.setup.apply(*defaults);

        EXPECT_EQ(stored(BeamwispDefaults::leftClick), PropertyListValue(c.leftClick));
        EXPECT_EQ(stored(BeamwispDefaults::keepDisplayOn), PropertyListValue(c.keepDisplayOn));
        EXPECT_EQ(stored(BeamwispDefaults::agentsEnabled),
                  c.agentsAfter ? std::optional(PropertyListValue(*c.agentsAfter)) : std::nullopt);
        EXPECT_EQ(stored(Onboarding::setupKey), PropertyListValue(std::string(c.setup.rawValue())));
        EXPECT_EQ(Onboarding::chosenSetup(*defaults), c.setup);
        // Choosing a setup doesn't mark onboarding as shown; that takes a separate call to
        // markShown.
        EXPECT_EQ(stored(Onboarding::shownKey), std::nullopt);
    }
}

// An unrecognised stored setup is no earlier agents setup, so the agent switch stays.
TEST_F(StartingSetupTest, AnUnknownPreviousSetupCountsAsNone) {
    // Differs from the real raw value only in its capital A. A comparison that ignored case would
    // see an earlier agents setup and turn the switch off.
    defaults->set(Onboarding::setupKey, "Agents");
    defaults->set(BeamwispDefaults::agentsEnabled, true);
    StartingSetup(StartingSetup::justSwitch).apply(*defaults);
    EXPECT_EQ(stored(BeamwispDefaults::agentsEnabled), PropertyListValue(true));
}

TEST_F(StartingSetupTest, OnboardingIsDueUntilMarkedShown) {
    EXPECT_TRUE(Onboarding::shouldShow(*defaults));
    EXPECT_EQ(Onboarding::chosenSetup(*defaults), std::nullopt);
    Onboarding::markShown(*defaults);
    EXPECT_FALSE(Onboarding::shouldShow(*defaults));
    EXPECT_EQ(stored(Onboarding::shownKey), PropertyListValue(true));
    // With the key gone onboarding is due again, so the answer follows the stored value and not a
    // memory of the earlier markShown call.
    defaults->removeObject(Onboarding::shownKey);
    EXPECT_TRUE(Onboarding::shouldShow(*defaults));
}

TEST_F(StartingSetupTest, OnlyAStoredTrueMeansShown) {
    // The integer and the text would pass a loose conversion to true, but here they leave
    // onboarding due just as false does. Each round overwrites the key, so no reset is needed.
    const std::pair<const char*, PropertyListValue> stored[] = {
        {"false", false}, {"the integer 1", 1}, {"the text true", "true"}};
    for (const auto& [name, value] : stored) {
        SCOPED_TRACE(name);
        defaults->set(Onboarding::shownKey, value);
        EXPECT_TRUE(Onboarding::shouldShow(*defaults));
    }
}

TEST_F(StartingSetupTest, ChosenSetupReadsOnlyExactRawValues) {
    // The valid value comes first, so the later rows replace a working choice and must not return
    // it again. The integer row shows that a value of another type reads as no choice.
    const std::pair<PropertyListValue, std::optional<StartingSetup>> cases[] = {
        {"longJobs", StartingSetup::longJobs},
        {"Agents", std::nullopt},
        {"other", std::nullopt},
        {1, std::nullopt},
    };
    for (const auto& [value, setup] : cases) {
        defaults->set(Onboarding::setupKey, value);
        EXPECT_EQ(Onboarding::chosenSetup(*defaults), setup);
    }
}
