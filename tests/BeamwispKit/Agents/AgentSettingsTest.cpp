/*
 * Checks how the agent settings are read from a defaults store, including what happens when stored
 * values have the wrong kind or an unsupported value. Each fixture test gets its own in-memory
 * store, writes raw property-list values under the settings keys and compares what the reader
 * returns. Fallbacks differ by setting: the cool-down goes back to five minutes, unreadable
 * tracking becomes empty, and the recap flag returns to on. The closing tests need no store and
 * exercise the settings value itself.
 */
#include "BeamwispKit/Agents/AgentSettings.hpp"
#include "BeamwispKit/Agents/AgentDefaults.hpp"
#include "BeamwispKit/Agents/AgentTracking.hpp"
#include "Foundation/UserDefaults.hpp"
#include "support/TextEnumerationTesting.hpp"

#include "AgentTestSupport.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

using namespace beamwisp;

namespace {

class AgentSettingsTest : public ::testing::Test {
protected:
    // Declared before the store that is created with it, since members are built in order and
    // destroyed in reverse, so the centre exists first and goes last.
    NotificationCenter center;
    std::unique_ptr<UserDefaults> defaults = UserDefaults::inMemory(center);
};

// What reading an empty store must give. Its hash is also compared with that of a
// default-constructed value at the end, so the two sets of defaults cannot drift apart unnoticed.
const AgentSettings kDefaults{
    .enabled = false, .cooldownMinutes = 5, .tracking = {}, .notifyNeedsYou = false, .awayRecap = true};

}  // namespace

TEST(AgentTrackingTest, RawValuesTitlesAndOrder) {
    test::expectRawValues<AgentTracking>(
        {{AgentTracking::hold, "hold"}, {AgentTracking::trackOnly, "trackOnly"}, {AgentTracking::ignore, "ignore"}},
        {"Hold", "trackonly", "track-only", "sometimes", ""});
    EXPECT_EQ(test::titles<AgentTracking>(), (std::vector<std::string>{"Keep Awake", "Track Only", "Ignore"}));
}

TEST_F(AgentSettingsTest, RegistrationHoldsFourKeysWithTypedDefaults) {
    // The values are typed, so the flags must be registered as Booleans and the cool-down as a
    // number. Tracking has no registered default, and its key is therefore checked separately
    // below.
    const PropertyListValue::Dictionary expected = {
        {"beamwisp.agents.enabled", false},
        {"beamwisp.agents.cooldownMinutes", 5},
        {"beamwisp.agents.notifyNeedsYou", false},
        {"beamwisp.agents.awayRecap", true},
    };
    EXPECT_EQ(BeamwispDefaults::agentRegistration(), expected);
    EXPECT_STREQ(BeamwispDefaults::agentsTracking, "beamwisp.agents.tracking");
}

TEST_F(AgentSettingsTest, NothingStoredReadsAsTheDefaultsWithOrWithoutRegistration) {
    // Reading before registration shows that the reader supplies the same defaults by itself.
    EXPECT_EQ(AgentSettings::read(*defaults), kDefaults);
    defaults->registerDefaults(BeamwispDefaults::agentRegistration());
    EXPECT_EQ(AgentSettings::read(*defaults), kDefaults);
}

TEST_F(AgentSettingsTest, StoredValuesAreRead) {
    defaults->registerDefaults(BeamwispDefaults::agentRegistration());
    defaults->set(BeamwispDefaults::agentsEnabled, true);
    defaults->set(BeamwispDefaults::agentsCooldown, 15);
    defaults->set(BeamwispDefaults::agentsTracking, PropertyListValue::Dictionary{{"codex", "trackOnly"}});
    defaults->set(BeamwispDefaults::agentsNotify, true);
    defaults->set(BeamwispDefaults::agentsRecap, false);
    EXPECT_EQ(AgentSettings::read(*defaults), (AgentSettings{.enabled = true,
                                                             .cooldownMinutes = 15,
                                                             .tracking = {{"codex", AgentTracking::trackOnly}},
                                                             .notifyNeedsYou = true,
                                                             .awayRecap = false}));
}

// A cool-down the picker does not offer reads as the default, except none or less, which counts as
// one minute.
TEST_F(AgentSettingsTest, CooldownReadsOfferedWholeNumbersAndNoneOrLessAsOneMinute) {
    struct Row {
        const char* name;
        PropertyListValue stored;
        int minutes;
        double seconds;
    };
    // The minutes are kept as read, while cooldown() applies a floor of 60 seconds: -2 stays -2
    // but lasts one minute. Minus five billion does not fit an int and is clamped to the smallest
    // one. Ten is a whole number but not offered, so it becomes 5 minutes, or 300 seconds. Text,
    // fractions and Booleans are not converted, so "15" also reads as 5.
    const Row rows[] = {
        {"2", 2, 2, 120},
        {"15", 15, 15, 900},
        {"a whole double", 15.0, 15, 900},
        {"10 is not offered", 10, 5, 300},
        {"0", 0, 0, 60},
        {"negative", -2, -2, 60},
        {"a negative double", -3.0, -3, 60},
        {"below any int", -5'000'000'000LL, std::numeric_limits<int>::min(), 60},
        {"text", "15", 5, 300},
        {"a fraction", 2.5, 5, 300},
        {"a Boolean", true, 5, 300},
        {"beyond any integer", 1e300, 5, 300},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row overwrites the same key, so no value carries over from the row before.
        defaults->set(BeamwispDefaults::agentsCooldown, row.stored);
        const auto settings = AgentSettings::read(*defaults);
        EXPECT_EQ(settings.cooldownMinutes, row.minutes);
        EXPECT_EQ(settings.cooldown(), row.seconds);
    }
}

TEST_F(AgentSettingsTest, TrackingChoices) {
    defaults->set(BeamwispDefaults::agentsTracking,
                  PropertyListValue::Dictionary{{"codex", "ignore"}, {"aider", "trackOnly"}, {"amp", "sometimes"}});
    const AgentSettings settings = AgentSettings::read(*defaults);
    // Text that names no tracking choice drops only its own entry, so amp disappears while codex
    // and aider remain.
    EXPECT_EQ(settings.tracking, (std::map<std::string, AgentTracking>{{"codex", AgentTracking::ignore},
                                                                       {"aider", AgentTracking::trackOnly}}));
    EXPECT_EQ(settings.trackingFor("codex"), AgentTracking::ignore);
    EXPECT_EQ(settings.trackingFor("aider"), AgentTracking::trackOnly);
    // An agent without an entry is held, whether its choice was dropped, as for amp, or never
    // stored, as for claude.
    EXPECT_EQ(settings.trackingFor("amp"), AgentTracking::hold);
    EXPECT_EQ(settings.trackingFor("claude"), AgentTracking::hold);
    // Only an ignored agent leaves the list: codex is gone, while aider stays because track-only
    // still needs detection. The catalogue order is kept.
    EXPECT_EQ(test::ids(settings.detectedCatalog()),
              (std::vector<std::string>{"claude", "gemini", "aider", "copilot", "cursor", "opencode", "amp", "goose",
                                        "qwen", "crush"}));
}

TEST_F(AgentSettingsTest, UnreadableTrackingReadsAsEmpty) {
    struct Row {
        const char* name;
        PropertyListValue stored;
    };
    // One value that is not text discards the whole dictionary, unlike an unknown word, which
    // loses only its own entry. The valid "ignore" for codex is lost as well, so the full
    // catalogue is detected again.
    const Row rows[] = {
        {"one value is a number", PropertyListValue::Dictionary{{"codex", "ignore"}, {"aider", 1}}},
        {"one value is a Boolean", PropertyListValue::Dictionary{{"codex", "ignore"}, {"amp", false}}},
        {"not a dictionary", "codex=ignore"},
        {"a list", PropertyListValue::Array{"ignore"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        defaults->set(BeamwispDefaults::agentsTracking, row.stored);
        const AgentSettings settings = AgentSettings::read(*defaults);
        EXPECT_TRUE(settings.tracking.empty());
        EXPECT_EQ(settings.detectedCatalog(), AgentKind::catalog());
    }
}

TEST_F(AgentSettingsTest, FlagsOfOtherKinds) {
    // The enabled and notify flags take the store's Boolean reading; the recap flag must be a Boolean.
    defaults->set(BeamwispDefaults::agentsEnabled, 1);
    defaults->set(BeamwispDefaults::agentsNotify, "YES");
    // A numeric zero is not a Boolean, so it does not switch the recap off and the default of true
    // stands.
    defaults->set(BeamwispDefaults::agentsRecap, 0);
    const AgentSettings settings = AgentSettings::read(*defaults);
    EXPECT_TRUE(settings.enabled);
    EXPECT_TRUE(settings.notifyNeedsYou);
    EXPECT_TRUE(settings.awayRecap);
}

TEST(AgentSettingsValueTest, CooldownSeconds) {
    struct Row {
        int minutes;
        double seconds;
    };
    // Zero, one and minus four all come to 60 seconds, the shortest cool-down, and above that the
    // result is minutes times 60, as 5 gives 300.
    for (const Row row : {Row{0, 60}, Row{1, 60}, Row{-4, 60}, Row{5, 300}, Row{15, 900}}) {
        SCOPED_TRACE(row.minutes);
        EXPECT_EQ((AgentSettings{.cooldownMinutes = row.minutes}.cooldown()), row.seconds);
    }
}

TEST(AgentSettingsValueTest, AChangedChoiceIsAChange) {
    // The other fields keep their defaults, so the tracking entry alone must make the value and
    // its hash differ.
    const AgentSettings changed{.tracking = {{"codex", AgentTracking::trackOnly}}};
    EXPECT_NE(kDefaults, changed);
    EXPECT_NE(std::hash<AgentSettings>{}(kDefaults), std::hash<AgentSettings>{}(changed));
    EXPECT_EQ(std::hash<AgentSettings>{}(kDefaults), std::hash<AgentSettings>{}(AgentSettings{}));
}
