/*
 * Checks the table of settings that can be archived, and how event hooks turn into text and back.
 * Each field carries its key, title, default, check and display text; a value is read from the
 * defaults store, checked, and replaced by the field's default if it doesn't pass. Hooks are the
 * special case: they are stored as JSON data, so their field brings its own load and store, and
 * they appear in the table as a map from event to "kind:value". The plain tests need just the
 * table, while the fixture adds a store to read from.
 */
#include "BeamwispKit/SettingsArchive/SettingsArchive.hpp"

#include "BeamwispKit/Preferences/BeamwispDefaults.hpp"
#include "Foundation/UserDefaults.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace beamwisp;

namespace {

using V = SettingValue;
using Trigger = EventHookTrigger;

// Returns a reference into the table passed in, so the table must outlive it; passing the result
// of SettingsArchive::fields() directly would leave it dangling. An unknown key throws, so a
// mistyped key in a case fails the test instead of skipping the check.
const SettingField& field(const std::vector<SettingField>& table, std::string_view key) {
    for (const SettingField& candidate : table) {
        if (candidate.key == key) return candidate;
    }
    throw std::invalid_argument("no field " + std::string(key));
}

struct FieldRowCase {
    const char* key;
    const char* title;
    // Also stands for the field's type, which is why the rows have no separate column for it.
    SettingValue defaultValue;
};

}  // namespace

// Titles shown to a person name the computer, not the Mac.
TEST(SettingsArchiveFieldsTest, TheTwentyTwoFieldsInOrder) {
    // The position of a row counts, because the table is compared index by index. A field added in
    // the middle needs its row at the same place.
    const FieldRowCase rows[] = {
        {"beamwisp.leftClick", "Left-click", V::string("openPanel")},
        {"beamwisp.defaultDuration", "Default duration", V::string("indefinitely")},
        {"beamwisp.presets", "Quick durations", V::ints({15, 30, 60, 120, 240, 480})},
        {"beamwisp.showCountdown", "Show countdown next to the icon", V::boolean(false)},
        {"beamwisp.countdownStyle", "Countdown shows", V::string("remaining")},
        {"beamwisp.keepDisplayOn", "Keep display on", V::boolean(true)},
        {"beamwisp.screenSaver.enabled", "Let the screen saver start when I'm away", V::boolean(false)},
        {"beamwisp.screenSaver.minutes", "Screen saver after", V::integer(10)},
        {"beamwisp.endOnLock", "End when screen locks", V::boolean(false)},
        {"beamwisp.safety.batteryFloorEnabled", "Pause on low battery", V::boolean(true)},
        {"beamwisp.safety.batteryFloor", "Battery floor", V::integer(20)},
        {"beamwisp.safety.heatLimit", "Pause when the computer is running hot", V::boolean(true)},
        {"beamwisp.safety.stopOnBattery", "Stop the session when switching to battery", V::boolean(false)},
        {"beamwisp.startOnLaunch", "Keep awake when Beamwisp opens", V::boolean(false)},
        {"beamwisp.resumeAfterRelaunch", "Resume a timed session after relaunch", V::boolean(true)},
        {"beamwisp.hotKeys", "Keyboard shortcuts", V::string("")},
        {"beamwisp.agents.enabled", "Stay awake while coding agents work", V::boolean(false)},
        {"beamwisp.agents.cooldownMinutes", "Agent cool-down", V::integer(5)},
        {"beamwisp.agents.tracking", "Each agent", V::strings({})},
        {"beamwisp.agents.notifyNeedsYou", "Notify me when an agent needs you", V::boolean(false)},
        {"beamwisp.agents.awayRecap", "Show what happened while you were away", V::boolean(true)},
        {"beamwisp.eventHooks", "Run on events", V::strings({})},
    };
    const std::vector<SettingField> table = SettingsArchive::fields();
    // Must stop the test on a mismatch, since the loop below uses the table's size to index rows.
    ASSERT_EQ(table.size(), std::size(rows));
    for (std::size_t i = 0; i < table.size(); ++i) {
        SCOPED_TRACE(rows[i].key);
        EXPECT_EQ(table[i].key, rows[i].key);
        EXPECT_EQ(table[i].title, rows[i].title);
        EXPECT_EQ(table[i].defaultValue, rows[i].defaultValue);
        EXPECT_EQ(table[i].type, rows[i].defaultValue.type());
        // A default has to pass its own field's check, because currentValue hands it out in place
        // of stored values that don't.
        EXPECT_TRUE(table[i].accepts(table[i].defaultValue));
        // Event hooks are stored as JSON data and not as the map of texts that the field shows, so
        // the usual reading and writing can't serve them. The other fields must leave both
        // functions empty.
        EXPECT_EQ(static_cast<bool>(table[i].load), table[i].key == "beamwisp.eventHooks");
        EXPECT_EQ(static_cast<bool>(table[i].store), table[i].key == "beamwisp.eventHooks");
    }
}

// An import that brings a default must write what the program itself would read.
TEST(SettingsArchiveFieldsTest, DefaultsAgreeWithTheRegisteredDefaults) {
    const auto registered = BeamwispDefaults::registration();
    // Compared in stored form, since that is what an import would write and what the registered
    // defaults hold.
    for (const SettingField& field : SettingsArchive::fields()) {
        const auto found = registered.find(field.key);
        // A field without a registered value has nothing to be compared with and is passed over.
        if (found == registered.end()) continue;
        SCOPED_TRACE(field.key);
        EXPECT_EQ(field.defaultValue.propertyListValue(), found->second);
    }
}

namespace {

// Cases name their field by key, so one table can cover fields with quite different rules.
struct AcceptCase {
    const char* name;
    const char* key;
    SettingValue value;
    bool accepted;
};

}  // namespace

TEST(SettingsArchiveFieldsTest, WhatEachFieldAccepts) {
    // A week is 7 * 24 * 60 = 10080 minutes, so m:10080 passes and m:10081 doesn't. Minutes for
    // the screen saver run from 1 to 120 and the battery floor from 5 to 50, both ends included.
    // The cool-down is a set of choices and not a range: 2 and 15 pass, but 10 between them is
    // refused. The nine presets are distinct and far below a week, so neither of those rules is
    // what refuses them. In the tracking map the choices are checked but the agent names aren't,
    // while hooks need a known event, a known kind and a colon.
    const AcceptCase cases[] = {
        {"a left-click action", "beamwisp.leftClick", V::string("toggle"), true},
        {"raw values are case-sensitive", "beamwisp.leftClick", V::string("Toggle"), false},
        {"a Boolean where a text belongs", "beamwisp.leftClick", V::boolean(true), false},
        {"a stored duration", "beamwisp.defaultDuration", V::string("m:90"), true},
        {"a stored week", "beamwisp.defaultDuration", V::string("m:10080"), true},
        {"a stored duration past a week", "beamwisp.defaultDuration", V::string("m:10081"), false},
        {"a stored duration of 190,000 years", "beamwisp.defaultDuration", V::string("m:99999999999"), false},
        {"a typed duration is no stored one", "beamwisp.defaultDuration", V::string("90m"), false},
        {"a zero duration", "beamwisp.defaultDuration", V::string("m:0"), false},
        {"presets in the user's order", "beamwisp.presets", V::ints({30, 15}), true},
        {"repeated presets", "beamwisp.presets", V::ints({15, 15}), false},
        {"no presets", "beamwisp.presets", V::ints({}), false},
        {"nine presets", "beamwisp.presets", V::ints({1, 2, 3, 4, 5, 6, 7, 8, 9}), false},
        {"a preset past a week", "beamwisp.presets", V::ints({10081}), false},
        {"a countdown style", "beamwisp.countdownStyle", V::string("endTime"), true},
        {"an unknown countdown style", "beamwisp.countdownStyle", V::string("elapsed"), false},
        {"screen saver after one minute", "beamwisp.screenSaver.minutes", V::integer(1), true},
        {"screen saver after two hours", "beamwisp.screenSaver.minutes", V::integer(120), true},
        {"screen saver after no minutes", "beamwisp.screenSaver.minutes", V::integer(0), false},
        {"screen saver past two hours", "beamwisp.screenSaver.minutes", V::integer(121), false},
        {"battery floor 5", "beamwisp.safety.batteryFloor", V::integer(5), true},
        {"battery floor 50", "beamwisp.safety.batteryFloor", V::integer(50), true},
        {"battery floor 4", "beamwisp.safety.batteryFloor", V::integer(4), false},
        {"battery floor 70", "beamwisp.safety.batteryFloor", V::integer(70), false},
        {"any switch value", "beamwisp.keepDisplayOn", V::boolean(false), true},
        {"an integer where a switch belongs", "beamwisp.keepDisplayOn", V::integer(1), false},
        {"any hot-key text", "beamwisp.hotKeys", V::string("not parsed here"), true},
        {"cool-down 2", "beamwisp.agents.cooldownMinutes", V::integer(2), true},
        {"cool-down 15", "beamwisp.agents.cooldownMinutes", V::integer(15), true},
        {"cool-down 10 is not offered", "beamwisp.agents.cooldownMinutes", V::integer(10), false},
        {"tracking keys are not checked", "beamwisp.agents.tracking", V::strings({{"any agent", "hold"}}), true},
        {"every tracking choice", "beamwisp.agents.tracking",
         V::strings({{"a", "hold"}, {"b", "trackOnly"}, {"c", "ignore"}}), true},
        {"one unknown choice spoils the map", "beamwisp.agents.tracking",
         V::strings({{"a", "hold"}, {"b", "sometimes"}}), false},
        {"hook command holding a colon", "beamwisp.eventHooks", V::strings({{"session-started", "shell:echo a:b"}}),
         true},
        {"every hook kind", "beamwisp.eventHooks",
         V::strings({{"session-started", "none:"}, {"agent-finished", "shortcut:Log"}, {"safety-paused", "shell:x"}}),
         true},
        {"hook without a colon", "beamwisp.eventHooks", V::strings({{"session-started", "shell echo"}}), false},
        {"hook of an unknown kind", "beamwisp.eventHooks", V::strings({{"session-started", "Shell:echo"}}), false},
        {"hook of an unknown event", "beamwisp.eventHooks", V::strings({{"session-ended", "shell:echo"}}), false},
    };
    const std::vector<SettingField> table = SettingsArchive::fields();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A value of the wrong type is simply not accepted, so cases such as an integer for a
        // switch need no separate handling.
        EXPECT_EQ(field(table, c.key).accepts(c.value), c.accepted);
    }
}

namespace {

// The text is what a person reads for the value, not the form in which it is stored.
struct DescribeCase {
    const char* name;
    const char* key;
    SettingValue value;
    const char* text;
};

}  // namespace

TEST(SettingsArchiveFieldsTest, ReviewTexts) {
    // Describing doesn't check: an unknown action or unreadable duration is shown as it stands, so
    // a person can see what was there. For hooks, an entry counts when its kind is a known one
    // that runs something and its text isn't blank. That is why "shell: \t\n" and "none:say hi"
    // give "None", while the entry under "whatever" counts although the field would not accept
    // that event.
    const DescribeCase cases[] = {
        {"left click", "beamwisp.leftClick", V::string("openPanel"), "Open Panel"},
        {"toggle", "beamwisp.leftClick", V::string("toggle"), "Toggle Keep Awake"},
        {"unknown action as it is", "beamwisp.leftClick", V::string("wiggle"), "wiggle"},
        {"minutes duration", "beamwisp.defaultDuration", V::string("m:90"), "1h 30m"},
        {"indefinite duration", "beamwisp.defaultDuration", V::string("indefinitely"), "\u221E"},
        {"unreadable duration as it is", "beamwisp.defaultDuration", V::string("soon"), "soon"},
        {"presets", "beamwisp.presets", V::ints({15, 30, 60, 90}), "15m, 30m, 1h, 1h 30m"},
        {"switch on", "beamwisp.showCountdown", V::boolean(true), "On"},
        {"switch off", "beamwisp.agents.awayRecap", V::boolean(false), "Off"},
        {"time left", "beamwisp.countdownStyle", V::string("remaining"), "Time Left"},
        {"end time", "beamwisp.countdownStyle", V::string("endTime"), "End Time"},
        {"screen saver minutes", "beamwisp.screenSaver.minutes", V::integer(10), "10 min"},
        {"battery floor", "beamwisp.safety.batteryFloor", V::integer(20), "20%"},
        {"no hot keys", "beamwisp.hotKeys", V::string(""), "None"},
        {"hot keys", "beamwisp.hotKeys", V::string("toggle=11:0"), "Set"},
        {"cool-down", "beamwisp.agents.cooldownMinutes", V::integer(15), "15 min"},
        {"no tracking choices", "beamwisp.agents.tracking", V::strings({}), "None"},
        {"tracking choices", "beamwisp.agents.tracking", V::strings({{"a", "hold"}, {"b", "ignore"}}), "2 set"},
        {"no hooks", "beamwisp.eventHooks", V::strings({}), "None"},
        {"one shortcut", "beamwisp.eventHooks", V::strings({{"agent-finished", "shortcut:Log Work"}}), "1 set"},
        {"a blank command and a none with text run nothing", "beamwisp.eventHooks",
         V::strings({{"session-started", "shell: \t\n"}, {"safety-paused", "none:say hi"}}), "None"},
        {"keys are not looked at", "beamwisp.eventHooks",
         V::strings({{"whatever", "shell:say a"}, {"session-started", "shell:say b"}}), "2 set"},
        {"entries without a known kind are not counted", "beamwisp.eventHooks",
         V::strings({{"session-started", "say a"}, {"agent-finished", "Shell:say b"}}), "None"},
    };
    const std::vector<SettingField> table = SettingsArchive::fields();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(field(table, c.key).text(c.value), c.text);
    }
}

TEST(SettingsArchiveFieldsTest, TypedReviewTextsAreEmptyForAnotherCase) {
    // Each of these fields holds a text, a number or a map, so a Boolean is the wrong type for it.
    const char* const keys[] = {
        "beamwisp.leftClick",
        "beamwisp.defaultDuration",
        "beamwisp.countdownStyle",
        "beamwisp.screenSaver.minutes",
        "beamwisp.safety.batteryFloor",
        "beamwisp.hotKeys",
        "beamwisp.agents.cooldownMinutes",
        "beamwisp.eventHooks",
    };
    const std::vector<SettingField> table = SettingsArchive::fields();
    for (const char* key : keys) {
        SCOPED_TRACE(key);
        // The answer is an empty text, not the "On" that the value's own plainText would give.
        EXPECT_EQ(field(table, key).text(V::boolean(true)), "");
    }
}

TEST(SettingsArchiveFieldsTest, AFieldWithoutDescribeShowsThePlainText) {
    // The type is taken from the default, a list, and isn't passed in. The check agrees to
    // anything, so the refusal further down can come only from the type comparison. With no
    // describing function given, 90 and 15 are shown as durations in the order they have.
    const SettingField made("some.key", "Some", V::ints({90}), [](const SettingValue&) { return true; });
    EXPECT_EQ(made.type, SettingValueType::ints);
    EXPECT_EQ(made.text(V::ints({90, 15})), "1h 30m, 15m");
    EXPECT_FALSE(made.accepts(V::integer(90)));  // the case check comes before the field's own check
}

namespace {

// gtest builds a new fixture for each test, so each one starts with its own center, store and
// table.
class SettingsArchiveStoredTest : public ::testing::Test {
protected:
    // Writes the JSON as raw bytes under the hooks key, the form hookEntries reads. Stored as a
    // text or a map, it would be another kind of value.
    void storeHooks(std::string_view json) {
        defaults->set(BeamwispDefaults::eventHooks, Data(json.begin(), json.end()));
    }

    // Must stay above defaults: members are built in this order and destroyed in reverse, so the
    // center exists before the store is given it and is still there when the store goes away.
    NotificationCenter center;
    std::unique_ptr<UserDefaults> defaults = UserDefaults::inMemory(center);
    // Kept as a member so that the references returned by field stay valid for the whole test.
    std::vector<SettingField> table = SettingsArchive::fields();
};

}  // namespace

TEST_F(SettingsArchiveStoredTest, CurrentValueFallsBackToTheDefault) {
    struct Case {
        const char* name;
        const char* key;
        // Given in stored form, so a case can hold kinds that no SettingValue would write for that
        // field.
        PropertyListValue stored;
        SettingValue current;
    };
    // Each expected fallback differs from what a lenient reading would give: 0 would read as false
    // but the default is true, and 25.0 would read as 25 but the default is 10. A preset list with
    // a repeat isn't thinned out to 15, 30; the whole default list takes its place.
    const Case cases[] = {
        {"a valid stored value", "beamwisp.safety.batteryFloor", 30, V::integer(30)},
        {"an invalid stored value", "beamwisp.safety.batteryFloor", 70, V::integer(20)},
        {"an integer where a Boolean belongs", "beamwisp.keepDisplayOn", 0, V::boolean(true)},
        {"a double where an integer belongs", "beamwisp.screenSaver.minutes", 25.0, V::integer(10)},
        {"a preset list with a repeat", "beamwisp.presets", PropertyListValue::Array{15, 15, 30},
         V::ints({15, 30, 60, 120, 240, 480})},
        {"a preset list with a text", "beamwisp.presets", PropertyListValue::Array{15, "30"},
         V::ints({15, 30, 60, 120, 240, 480})},
        {"a tracking map", "beamwisp.agents.tracking", PropertyListValue::Dictionary{{"codex", "ignore"}},
         V::strings({{"codex", "ignore"}})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The store is shared by the cases, so a later one overwrites the same key. The floor of
        // 70 therefore follows a stored 30, and the expected 20 shows that the fallback is the
        // default and not the last valid value.
        defaults->set(c.key, c.stored);
        EXPECT_EQ(field(table, c.key).currentValue(*defaults), c.current);
    }
}

TEST_F(SettingsArchiveStoredTest, RegisteredValuesCountAsCurrent) {
    const SettingField& floor = field(table, "beamwisp.safety.batteryFloor");
    // With nothing stored or registered, loading gives no value; it is currentValue that brings in
    // the default.
    EXPECT_EQ(floor.loadStored(*defaults), std::nullopt);
    // 35 is within the allowed range and differs from the field's own default of 20, so seeing it
    // below proves that it came from the registration.
    defaults->registerDefaults({{"beamwisp.safety.batteryFloor", 35}});
    EXPECT_EQ(floor.loadStored(*defaults), V::integer(35));
    EXPECT_EQ(floor.currentValue(*defaults), V::integer(35));
}

TEST_F(SettingsArchiveStoredTest, HookEntriesAreTheStoredHooksAsText) {
    // Three hooks that differ in what survives: a shell command with spaces around it, an empty
    // hook of kind none, and a kind that isn't known but has text.
    storeHooks(R"({"session-started":{"kind":"shell","value":"  say hi  "},)"
               R"("agent-finished":{"kind":"none","value":""},)"
               R"("safety-paused":{"kind":"automator","value":"Cool: Down"}})");
    // The spaces are kept, and the empty hook is left out. The unknown kind becomes none but keeps
    // its text, whose own colon stays in place: "Cool: Down" turns into "none:Cool: Down".
    EXPECT_EQ(SettingsArchive::hookEntries(*defaults),
              (SettingValue::Strings{{"session-started", "shell:  say hi  "}, {"safety-paused", "none:Cool: Down"}}));
    // Goes through the field's own load, so the general path must arrive at the same entries as
    // the direct call.
    EXPECT_EQ(field(table, "beamwisp.eventHooks").currentValue(*defaults),
              V::strings({{"session-started", "shell:  say hi  "}, {"safety-paused", "none:Cool: Down"}}));
}

TEST_F(SettingsArchiveStoredTest, AHookOfKindNoneWithTextIsKept) {
    // Kind none alone doesn't drop an entry; it must also have no text, as in the test before.
    storeHooks(R"({"agent-finished":{"kind":"none","value":"say later"}})");
    EXPECT_EQ(SettingsArchive::hookEntries(*defaults), (SettingValue::Strings{{"agent-finished", "none:say later"}}));
}

TEST(SettingsArchiveHooksTest, HookActionsSplitAtTheFirstColonAndDropTheRest) {
    // Just the first colon separates kind from value, so "shell:echo a:b " keeps "echo a:b " with
    // its colon and its last space. An empty value is still an action. An entry without a colon or
    // with an unknown event is dropped by itself and the others are kept, whereas the field's
    // check refuses the whole map for one such entry.
    const SettingValue::Strings entries = {
        {"session-started", "shell:echo a:b "},
        {"agent-finished", "shortcut:"},
        {"safety-paused", "shell without colon"},
        {"session-ended", "shell:echo"},
    };
    // Holds the two usable entries and nothing for the others. Comparing the complete settings
    // also shows an action that should have been dropped.
    EventHookSettings expected;
    expected.actions[Trigger::sessionStarted] = {"shell", "echo a:b "};
    expected.actions[Trigger::agentFinished] = {"shortcut", ""};
    EXPECT_EQ(SettingsArchive::hookActions(entries), expected);
}
