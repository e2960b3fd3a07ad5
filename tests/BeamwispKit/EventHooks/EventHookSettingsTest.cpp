/*
 * Checks the path of an event hook from stored JSON to the variables its command receives. The
 * fixture writes raw bytes under the eventHooks key, read() turns them into actions by trigger,
 * and write() stores them again. An action keeps its kind and value as plain text; hook() and
 * active() interpret them only when asked, so kinds that are not understood survive saving. The
 * environment tests need no store and compare the map built for one event.
 */
#include "BeamwispKit/EventHooks/EventHookSettings.hpp"

#include "BeamwispKit/Preferences/BeamwispDefaults.hpp"
#include "BeamwispKit/Storage/JSONCoding.hpp"
#include "Foundation/UserDefaults.hpp"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>

using namespace beamwisp;

namespace {

using Trigger = EventHookTrigger;
using Active = EventHookAction::Active;

class EventHookSettingsTest : public ::testing::Test {
protected:
    // Stores the JSON as Data, the type read() expects; the same key holding a text reads as
    // empty.
    void store(std::string_view json) { defaults->set(BeamwispDefaults::eventHooks, Data(json.begin(), json.end())); }
    // The marker text tells a missing key apart from stored data of length zero.
    std::string stored() const {
        const auto data = defaults->data(BeamwispDefaults::eventHooks);
        return data ? std::string(data->begin(), data->end()) : "<nothing>";
    }

    NotificationCenter center;
    std::unique_ptr<UserDefaults> defaults = UserDefaults::inMemory(center);
};

// The action is the input; hook and active are the expected results of hook() and active(). No
// active value means that nothing would run.
struct ActiveCase {
    const char* name;
    EventHookAction action;
    EndHook hook;
    std::optional<Active> active;
};

}  // namespace

TEST(EventHookActionTest, KindAndActiveForm) {
    // Whitespace, including line breaks, is trimmed from both ends of the value, and a value that
    // is blank after that is not active. The kind is matched exactly, so "Shell" behaves as none
    // even with a usable command.
    const ActiveCase cases[] = {
        {"shell command trimmed", {"shell", "  say done\n"}, EndHook::shell, Active{EndHook::shell, "say done"}},
        {"shortcut name trimmed",
         {"shortcut", "\tLog Work "},
         EndHook::shortcut,
         Active{EndHook::shortcut, "Log Work"}},
        {"blank command", {"shell", " \n\t"}, EndHook::shell, std::nullopt},
        {"none with a value", {"none", "say done"}, EndHook::none, std::nullopt},
        {"unknown kind behaves as none", {"script", "say done"}, EndHook::none, std::nullopt},
        {"kinds are case-sensitive", {"Shell", "say done"}, EndHook::none, std::nullopt},
        {"the default action", EventHookAction(), EndHook::none, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.action.hook(), c.hook);
        EXPECT_EQ(c.action.active(), c.active);
    }
}

TEST(EventHookActionTest, MadeFromAHookStoresItsRawText) {
    // The inner EndHook(...) wraps the enumerator in the class type before the action takes its
    // raw text.
    const EventHookAction action(EndHook(EndHook::shortcut), "Lights");
    EXPECT_EQ(action.kind, "shortcut");
    EXPECT_EQ(action.value, "Lights");
    EXPECT_EQ(EventHookAction().kind, "none");
}

TEST_F(EventHookSettingsTest, ActionOfATriggerWithoutOneIsNone) {
    EventHookSettings settings;
    settings.actions[Trigger::agentFinished] = {"shell", "say done"};
    EXPECT_EQ(settings.action(Trigger::agentFinished), EventHookAction("shell", "say done"));
    // Asking for a trigger without an entry gives the none action with an empty value, so callers
    // need no check of their own.
    EXPECT_EQ(settings.action(Trigger::sessionStarted), EventHookAction("none", ""));
}

TEST_F(EventHookSettingsTest, EmptyWhenNothingWouldRun) {
    EventHookSettings settings;
    EXPECT_TRUE(settings.isEmpty());
    // Entries exist from here on, but none is active: a blank command, the kind none, and a kind
    // that is not known. isEmpty() therefore looks at what would run and not at the size of the
    // map.
    settings.actions[Trigger::sessionStarted] = {"shell", "   "};
    settings.actions[Trigger::safetyPaused] = {"none", "say paused"};
    settings.actions[Trigger::agentFinished] = {"later", "say done"};
    EXPECT_TRUE(settings.isEmpty());
    settings.actions[Trigger::agentFinished] = {"shortcut", "Log Work"};
    EXPECT_FALSE(settings.isEmpty());
}

TEST_F(EventHookSettingsTest, ReadKeepsKnownTriggersOnly) {
    store(R"({"session-started":{"kind":"shell","value":"say hi"},"lunch-time":{"kind":"shell","value":"x"}})");
    const EventHookSettings settings = EventHookSettings::read(*defaults);
    // Stops the test here on a wrong size; "lunch-time" names no trigger and must leave no entry.
    ASSERT_EQ(settings.actions.size(), 1u);
    EXPECT_EQ(settings.action(Trigger::sessionStarted), EventHookAction("shell", "say hi"));
}

TEST_F(EventHookSettingsTest, ReadKeepsUnknownKindsAndIgnoresExtraMembers) {
    // The members come in reverse order with an extra one between the braces. The kind is kept as
    // written although no hook matches it, so saving again does not lose it.
    store(R"({"safety-paused":{"value":"Cool Down","kind":"automator","note":1}})");
    EXPECT_EQ(EventHookSettings::read(*defaults).action(Trigger::safetyPaused),
              EventHookAction("automator", "Cool Down"));
}

TEST_F(EventHookSettingsTest, UnreadableStoredDataReadsAsEmpty) {
    // Text that is not JSON, valid JSON of a wrong type, and empty data all take the same way out:
    // default settings and no exception.
    const char* const stored[] = {"not json", "[]", R"("hooks")", "null", ""};
    for (const char* text : stored) {
        SCOPED_TRACE(text);
        store(text);
        EXPECT_EQ(EventHookSettings::read(*defaults), EventHookSettings());
    }
    defaults->removeObject(BeamwispDefaults::eventHooks);
    EXPECT_EQ(EventHookSettings::read(*defaults), EventHookSettings());
    defaults->set(BeamwispDefaults::eventHooks, "a text, not data");
    EXPECT_EQ(EventHookSettings::read(*defaults), EventHookSettings());
}

// One broken hook used to make the whole list read as empty, and the next save then erased
// every hook. Only the broken one is dropped now.
TEST_F(EventHookSettingsTest, AnUnreadableHookCostsOnlyItself) {
    // In turn: a bare text, a missing value, a value that is a number, a null kind, and an array
    // in place of the object.
    const char* const broken[] = {
        R"("say")",
        R"({"kind":"shell"})",
        R"({"kind":"shell","value":42})",
        R"({"kind":null,"value":"say"})",
        R"([["shell","say"]])",
    };
    for (const char* member : broken) {
        SCOPED_TRACE(member);
        // The broken member stands between two good ones, so the check also shows that reading
        // goes on after it.
        store(std::string(R"({"session-started":{"kind":"shell","value":"say hi"},"agent-finished":)") + member +
              R"(,"safety-paused":{"kind":"shortcut","value":"Cool Down"}})");
        EventHookSettings settings = EventHookSettings::read(*defaults);
        EXPECT_EQ(settings.actions.size(), 2u);
        EXPECT_EQ(settings.action(Trigger::sessionStarted), EventHookAction("shell", "say hi"));
        EXPECT_EQ(settings.action(Trigger::safetyPaused), EventHookAction("shortcut", "Cool Down"));

        // The next save keeps both readable hooks.
        settings.write(*defaults);
        // Reading again must give the same two hooks, which shows that write() stored what read()
        // had kept.
        EXPECT_EQ(EventHookSettings::read(*defaults), settings);
    }
}

TEST_F(EventHookSettingsTest, OfARepeatedTriggerTheFirstCounts) {
    // With plain assignment into a map the second entry would win, so a reader has to keep the one
    // it already holds.
    store(R"({"agent-finished":{"kind":"shell","value":"first"},"agent-finished":{"kind":"shell","value":"second"}})");
    EXPECT_EQ(EventHookSettings::read(*defaults).action(Trigger::agentFinished), EventHookAction("shell", "first"));
}

TEST_F(EventHookSettingsTest, WriteStoresCompactJSONByTriggerRawValue) {
    EventHookSettings settings;
    // Inserted in the opposite order to the expected text, which has session-started first: the
    // output does not follow the order of insertion.
    settings.actions[Trigger::safetyPaused] = {"shortcut", "Cool Down"};
    settings.actions[Trigger::sessionStarted] = {"shell", "/usr/bin/say \"hi\""};
    settings.write(*defaults);
    // Both slashes and quotes are escaped in the stored text, while the value read back below has
    // neither escape.
    EXPECT_EQ(stored(), R"({"session-started":{"kind":"shell","value":"\/usr\/bin\/say \"hi\""},)"
                        R"("safety-paused":{"kind":"shortcut","value":"Cool Down"}})");
    EXPECT_EQ(EventHookSettings::read(*defaults), settings);

    // Saving empty settings stores an empty object; it does not remove the key.
    EventHookSettings().write(*defaults);
    EXPECT_EQ(stored(), "{}");
}

TEST_F(EventHookSettingsTest, UnknownKindsSurviveARoundTrip) {
    EventHookSettings settings;
    // The spaces must come back as well: trimming belongs to active() and does not touch the
    // stored value.
    settings.actions[Trigger::agentFinished] = {"automator", "  spaced  "};
    settings.write(*defaults);
    EXPECT_EQ(EventHookSettings::read(*defaults), settings);
}

namespace {

// The optional members separate a text that was not given from an empty one: nullopt leaves its
// variable out, while "" sets it to an empty text.
struct EnvironmentCase {
    const char* name;
    EventHookTrigger trigger;
    const char* reason;
    std::optional<std::string_view> agent;
    std::optional<std::string_view> folder;
    std::map<std::string, std::string> environment;
};

}  // namespace

TEST(EventHookEnvironmentTest, EventAndReasonAlwaysAgentAndFolderWhenGiven) {
    // The whole map is compared, so a variable too many fails just like a missing one. The first
    // case must hold neither BEAMWISP_AGENT nor BEAMWISP_FOLDER.
    const EnvironmentCase cases[] = {
        {"session started",
         Trigger::sessionStarted,
         "Manual",
         std::nullopt,
         std::nullopt,
         {{"BEAMWISP_EVENT", "session-started"}, {"BEAMWISP_REASON", "Manual"}}},
        {"agent without folder",
         Trigger::agentFinished,
         "Turn finished",
         "Codex",
         std::nullopt,
         {{"BEAMWISP_EVENT", "agent-finished"}, {"BEAMWISP_REASON", "Turn finished"}, {"BEAMWISP_AGENT", "Codex"}}},
        {"agent with folder",
         Trigger::agentFinished,
         "Turn finished",
         "Codex",
         "/home/user/api",
         {{"BEAMWISP_EVENT", "agent-finished"},
          {"BEAMWISP_REASON", "Turn finished"},
          {"BEAMWISP_AGENT", "Codex"},
          {"BEAMWISP_FOLDER", "/home/user/api"}}},
        {"empty texts count as given",
         Trigger::safetyPaused,
         "",
         "",
         "",
         {{"BEAMWISP_EVENT", "safety-paused"},
          {"BEAMWISP_REASON", ""},
          {"BEAMWISP_AGENT", ""},
          {"BEAMWISP_FOLDER", ""}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(EventHookSettings::environment(c.trigger, c.reason, c.agent, c.folder), c.environment);
    }
}

// Labels, agent names and folder paths come from outside; they reach the command only as
// variables, byte for byte, with nothing quoted or expanded on the way.
TEST(EventHookEnvironmentTest, OutsideTextsArePassedVerbatim) {
    // Quotes, substitutions, a backslash, a line break and leading dashes: escaping or expanding
    // would alter these texts, so an equal result shows a plain copy.
    const char* const hostile[] = {
        "\"; rm -rf ~; echo \"",
        "$(touch /tmp/owned)",
        "`reboot`",
        "a'b\"c\\d",
        "x\ny; z",
        "${HOME} && || | > < & * ? [a] {b} !!",
        "-e --help",
    };
    for (const char* text : hostile) {
        SCOPED_TRACE(text);
        // The same text goes in as reason, agent and folder, so all three ways into the map are
        // covered.
        const auto environment = EventHookSettings::environment(Trigger::agentFinished, text, text, text);
        // at() throws when the variable is missing, so an omitted one fails the test too.
        EXPECT_EQ(environment.at("BEAMWISP_REASON"), text);
        EXPECT_EQ(environment.at("BEAMWISP_AGENT"), text);
        EXPECT_EQ(environment.at("BEAMWISP_FOLDER"), text);
        EXPECT_EQ(environment.at("BEAMWISP_EVENT"), "agent-finished");
    }
}
