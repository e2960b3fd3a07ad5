/*
 * Checks the automation configuration as a value and in its JSON form. The first tests build
 * configurations in code and ask which system signals and folder paths they need and when they
 * count as empty. The others follow two routes: toJSON and fromJSON work on JSON values, and
 * fromJSON throws if the outermost value is no object, while encoded and decode work on stored
 * bytes, and decode gives the default configuration instead. An element that cannot be read costs
 * only itself; decode keeps it in unreadable, and encoded writes it back in its place.
 */
#include "BeamwispKit/Automation/AutomationConfig.hpp"

#include "BeamwispKit/Storage/JSONCoding.hpp"
#include "support/Bytes.hpp"
#include "support/ExpectThrows.hpp"
#include "support/ScopedUserContext.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

using namespace beamwisp;
using beamwisp::test::bytes;

namespace {

// The parse result is dereferenced without a check, so both texts have to stay well-formed. They
// also appear literally in the expected JSON further down.
const UUID kFirst = *UUID::parse("00000000-0000-4000-8000-000000000001");
const UUID kSecond = *UUID::parse("00000000-0000-4000-8000-000000000002");

// Every rule made here has the same id and an empty name, so a configuration with several of them
// holds duplicate ids. The tests that use it do not depend on telling rules apart by id.
Rule ruleWith(std::vector<Condition> conditions, bool enabled = true) {
    return {kFirst, "", enabled, RuleMatch::all, std::move(conditions), false};
}

struct SignalsCase {
    const char* name;
    AutomationConfig config;
    SystemSignals signals;
};

}  // namespace

TEST(AutomationConfigTest, SignalsAreWhatTheRulesAndWatchedItemsNeed) {
    using C = Condition;
    using S = SystemSignal;
    // The constructor takes rules, apps, processes and folders in that order. Each enabled rule
    // adds the signals of its complete conditions, and each kind of watched item adds its own.
    // Wi-Fi without a network name and a busy folder without a path are incomplete and add
    // nothing. In the last row two rules both need power, which appears once in the result, beside
    // wifi and cpu from the rules and apps from the watched app.
    const SignalsCase cases[] = {
        {"nothing configured", AutomationConfig(), {}},
        {"a schedule rule and a watched process",
         AutomationConfig({ruleWith({C::Schedule{ScheduleWindow::officeHours()}})}, {}, {{kSecond, "rsync"}}, {}),
         {S::processes, S::clock}},
        {"a disabled rule adds nothing, a watched folder still does",
         AutomationConfig({ruleWith({C::OnACPower{}}, false)}, {}, {}, {WatchedFolder::stored(kSecond, "/srv")}),
         {S::folders}},
        {"incomplete conditions add nothing",
         AutomationConfig({ruleWith({C::Wifi{}, C::FolderBusy{""}})}, {}, {}, {}),
         {}},
        {"rules merge their signals",
         AutomationConfig(
             {ruleWith({C::OnACPower{}, C::Wifi{{"Home"}}}), ruleWith({C::OnACPower{}, C::CPUAbove{50, 5}})},
             {{kSecond, "org.example.Editor", "Editor", AppWatchMode::running, 0}}, {}, {}),
         {S::power, S::wifi, S::apps, S::cpu}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.config.signals(), c.signals);
    }
}

TEST(AutomationConfigTest, WatchedFolderPathsAreStandardizedAndMerged) {
    // Sets the home folder that "~" stands for, so the expected paths do not depend on the account
    // that runs the test. It must stay alive until the paths have been asked for.
    const test::ScopedUserContext context(Date{}, TimeZone::utc(), Locale("en_US"), "/home/ada");
    using C = Condition;
    // The rule's "~/Downloads" and the watched "~/Downloads/" end up as one entry,
    // /home/ada/Downloads, because both are standardized before they are merged. "/srv//in/./"
    // loses its doubled slash and its dot and becomes /srv/in.
    const AutomationConfig config(
        {ruleWith({C::FolderBusy{"~/Downloads"}, C::Wifi{}}), ruleWith({C::FolderBusy{"/srv/off"}}, false),
         ruleWith({C::FolderBusy{""}, C::FolderBusy{"/srv//in/./"}})},
        {}, {}, {WatchedFolder::stored(kFirst, "~/Downloads/"), WatchedFolder::stored(kSecond, "")});
    // A disabled rule's folder is not tracked; an empty watched folder stays as the empty text.
    EXPECT_EQ(config.watchedFolderPaths(), (std::set<std::string>{"", "/home/ada/Downloads", "/srv/in"}));
}

TEST(AutomationConfigTest, IsEmptyLooksOnlyAtTheLists) {
    AutomationConfig config;
    EXPECT_EQ(config.version, 1);
    EXPECT_TRUE(config.isEmpty());
    // A version other than the default makes a configuration different, but it gives the
    // automation nothing to do.
    config.version = 7;
    EXPECT_TRUE(config.isEmpty());
    // Each function fills one list and leaves the other three empty, so isEmpty has to look at all
    // four. Even a rule without conditions counts as content.
    const std::function<void(AutomationConfig&)> additions[] = {
        [](AutomationConfig& c) { c.rules.push_back(ruleWith({})); },
        [](AutomationConfig& c) {
            c.apps.push_back({kFirst, "x", "x", AppWatchMode::running, 0});
        },
        [](AutomationConfig& c) {
            c.processes.push_back({kFirst, "x"});
        },
        [](AutomationConfig& c) { c.folders.push_back(WatchedFolder::stored(kFirst, "/x")); },
    };
    for (const auto& add : additions) {
        // Starts from an empty configuration each time; otherwise the first addition would make
        // the later checks pass by itself.
        AutomationConfig changed;
        add(changed);
        EXPECT_FALSE(changed.isEmpty());
        EXPECT_NE(changed, AutomationConfig());
        EXPECT_NE(std::hash<AutomationConfig>{}(changed), std::hash<AutomationConfig>{}(AutomationConfig()));
    }
}

TEST(AutomationConfigTest, JSONRoundTripsAndWritesEveryList) {
    Rule docked = Rule::dockedAtDesk();
    // The expected text below contains the id, so the preset gets a fixed one.
    docked.id = kFirst;
    const AutomationConfig config({docked}, {{kSecond, "org.example.Editor", "Editor", AppWatchMode::running, 1}},
                                  {{kSecond, "rsync"}}, {WatchedFolder::stored(kFirst, "~/In/")});
    // Equality covers the folder's path, so "~/In/" has to come back with its tilde and its last
    // slash.
    EXPECT_EQ(AutomationConfig::fromJSON(config.toJSON()), config);
    const AutomationConfig onlyDocked({docked}, {}, {}, {});
    // Sorted keys make the text comparable. Empty lists are written as [] instead of being left
    // out, and a condition without values is an empty object under the name of its kind.
    EXPECT_EQ(JSONCoding::write(onlyDocked.toJSON(), {.sortedKeys = true}),
              R"({"apps":[],"folders":[],"processes":[],"rules":[{"conditions":[{"onACPower":{}},)"
              R"({"externalDisplay":{}}],"enabled":true,"id":"00000000-0000-4000-8000-000000000001",)"
              R"("keepDisplayOn":false,"match":"all","name":"Docked at desk"}],"version":1})");
}

namespace {

// A readable rule that is spliced into the JSON before damaged ones, to show that reading carries
// on past them.
const char* const kGoodRule = R"({"id":"00000000-0000-4000-8000-000000000001","name":"A","enabled":true,)"
                              R"("match":"all","conditions":[{"onACPower":{}}],"keepDisplayOn":false})";
// Disabled and without conditions, yet readable. It follows the damaged rule in the list, so its
// name in the result proves that reading does not stop at the first failure.
const char* const kThirdRule = R"({"id":"00000000-0000-4000-8000-000000000003","name":"C","enabled":false,)"
                               R"("match":"any","conditions":[],"keepDisplayOn":true})";

// Rules are compared by name, which checks their order as well as their number. The counts of the
// other lists default to 0, so a row names only what it expects to find.
struct ConfigReadCase {
    const char* name;
    std::string json;
    std::int64_t version;
    std::vector<std::string> ruleNames;
    std::size_t apps = 0;
    std::size_t processes = 0;
    std::size_t folders = 0;
};

}  // namespace

TEST(AutomationConfigTest, ReadingKeepsWhatCanBeRead) {
    const std::string app = R"({"id":"00000000-0000-4000-8000-000000000002","bundleID":"x","name":"X",)"
                            R"("mode":"running","graceMinutes":1})";
    const std::string process = R"({"id":"00000000-0000-4000-8000-000000000002","name":"rsync"})";
    const std::string folder = R"({"id":"00000000-0000-4000-8000-000000000002","path":"/srv"})";
    // The version is taken only from a whole number: 7 stays, while "2", null and 1.5 all give 1.
    // A list of the wrong type reads as empty. A rule with one bad condition is dropped whole:
    // rule B needs all its conditions, so without the unknown one it would apply on external power
    // alone. Unknown keys are ignored.
    const ConfigReadCase cases[] = {
        {"an empty object", "{}", 1, {}},
        {"an empty rule list", R"({"rules":[]})", 1, {}},
        {"a version of 7 stays", R"({"version":7})", 7, {}},
        {"a version given as text", R"({"version":"2"})", 1, {}},
        {"a null version", R"({"version":null})", 1, {}},
        {"a fractional version", R"({"version":1.5})", 1, {}},
        {"a list that is no array", R"({"rules":{"a":1},"apps":"x","processes":null})", 1, {}},
        {"a bad condition loses only its rule",
         std::string(R"({"rules":[)") + kGoodRule +
             R"(,{"id":"00000000-0000-4000-8000-000000000002","name":"B","enabled":true,"match":"all",)"
             R"("conditions":[{"onACPower":{}},{"dockConnected":{}}],"keepDisplayOn":false},)" +
             kThirdRule + "],\"apps\":[" + app + "],\"processes\":[" + process + "],\"folders\":[" + folder + "]}",
         1,
         {"A", "C"},
         1,
         1,
         1},
        {"a number and a bad match among the rules",
         std::string(R"({"rules":[)") + kGoodRule +
             R"(,5,{"id":"00000000-0000-4000-8000-000000000002","name":"B","enabled":true,"match":"every",)"
             R"("conditions":[],"keepDisplayOn":false}]})",
         1,
         {"A"}},
        {"bad watched items are left out",
         "{\"apps\":[" + app + R"(,{"id":"x"}],"processes":[null,)" + process + R"(],"folders":[)" + folder +
             R"(,{"path":"/x"}]})",
         1,
         {},
         1,
         1,
         1},
        {"unknown keys everywhere", std::string(R"({"theme":"dark","rules":[)") + kGoodRule + "]}", 1, {"A"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const AutomationConfig config = AutomationConfig::fromJSON(JSONCoding::read(c.json));
        EXPECT_EQ(config.version, c.version);
        std::vector<std::string> names;
        for (const Rule& rule : config.rules) names.push_back(rule.name);
        EXPECT_EQ(names, c.ruleNames);
        EXPECT_EQ(config.apps.size(), c.apps);
        EXPECT_EQ(config.processes.size(), c.processes);
        EXPECT_EQ(config.folders.size(), c.folders);
    }
}

TEST(AutomationConfigTest, ReadingFailsOnlyForAValueThatIsNoObject) {
    // Each text is well-formed JSON, so parsing succeeds and the error is about the type of the
    // outermost value, not about syntax.
    for (const char* text : {"[]", "null", "5", "\"config\""}) {
        SCOPED_TRACE(text);
        const auto error =
            test::expectThrows<JSONDecodingError>([&] { AutomationConfig::fromJSON(JSONCoding::read(text)); });
        // Stops the test here if nothing was thrown, because the next line dereferences the error.
        ASSERT_TRUE(error);
        EXPECT_EQ(error->kind(), JSONDecodingError::Kind::typeMismatch);
    }
}

TEST(AutomationConfigTest, AStoredFolderKeepsItsPath) {
    const AutomationConfig config = AutomationConfig::fromJSON(
        JSONCoding::read(R"({"folders":[{"id":"00000000-0000-4000-8000-000000000002","path":"~/Downloads/"}]})"));
    ASSERT_EQ(config.folders.size(), 1U);
    // The path is kept as it was written. Expanding the tilde and dropping the last slash are left
    // to watchedFolderPaths().
    EXPECT_EQ(config.folders[0].path, "~/Downloads/");
}

namespace {

// Gives a missing value a text of its own, so a failed encoding shows up as a readable mismatch
// instead of a dereferenced empty optional.
std::string textOrNone(const std::optional<Data>& data) {
    return data ? std::string(data->begin(), data->end()) : "<none>";
}

}  // namespace

TEST(AutomationConfigStoredFormTest, EncodedIsCompactSortedWithEscapedSlashesAndUpperCaseIDs) {
    Rule docked = Rule::dockedAtDesk();
    // Parsed from lower case on purpose: the expected text holds the same id in upper case.
    docked.id = *UUID::parse("e621e1f8-c36c-495a-93fc-0c247a3e6e5f");
    EXPECT_EQ(textOrNone(AutomationConfig({docked}, {}, {}, {}).encoded()),
              R"({"apps":[],"folders":[],"processes":[],"rules":[{"conditions":[{"onACPower":{}},)"
              R"({"externalDisplay":{}}],"enabled":true,"id":"E621E1F8-C36C-495A-93FC-0C247A3E6E5F",)"
              R"("keepDisplayOn":false,"match":"all","name":"Docked at desk"}],"version":1})");

    // The conditions are chosen for the shapes of their values: a nested window, plain fields, an
    // optional name both absent and present, numbers, and a list.
    Rule everything{kSecond, "Caf\u00E9 / desk", false, RuleMatch::any, {}, true};
    everything.conditions = {
        Condition::Schedule{ScheduleWindow::stored({4}, 1320, 360)},
        Condition::App{"com.example.Editor", "Editor", AppWatchMode::frontmost},
        Condition::FolderBusy{"~/Downloads/"},
        Condition::VolumeMounted{},
        Condition::VolumeMounted{"Backup"},
        Condition::CPUAbove{50, 5},
        Condition::Wifi{{"Home", "Lab"}},
    };
    const AutomationConfig config({everything}, {{kFirst, "com.example.Mail", "Mail", AppWatchMode::running, 5}},
                                  {{kFirst, "/usr/bin/rsync"}}, {WatchedFolder::stored(kSecond, "/srv/in")});
    EXPECT_EQ(textOrNone(config.encoded()),
              R"({"apps":[{"bundleID":"com.example.Mail","graceMinutes":5,"id":"00000000-0000-4000-8000-000000000001",)"
              R"("mode":"running","name":"Mail"}],)"
              R"("folders":[{"id":"00000000-0000-4000-8000-000000000002","path":"\/srv\/in"}],)"
              R"("processes":[{"id":"00000000-0000-4000-8000-000000000001","name":"\/usr\/bin\/rsync"}],)"
              R"("rules":[{"conditions":[{"schedule":{"_0":{"end":360,"start":1320,"weekdays":[4]}}},)"
              R"({"app":{"bundleID":"com.example.Editor","mode":"frontmost","name":"Editor"}},)"
              R"({"folderBusy":{"path":"~\/Downloads\/"}},{"volumeMounted":{}},{"volumeMounted":{"name":"Backup"}},)"
              R"({"cpuAbove":{"minutes":5,"percent":50}},{"wifi":{"ssids":["Home","Lab"]}}],"enabled":false,)"
              R"("id":"00000000-0000-4000-8000-000000000002","keepDisplayOn":true,"match":"any",)"
              "\"name\":\"Caf\u00E9 \\/ desk\"}],\"version\":1}");
    EXPECT_EQ(AutomationConfig::decode(config.encoded()), config);
}

TEST(AutomationConfigStoredFormTest, DecodeNeverFails) {
    struct Row {
        const char* name;
        std::optional<Data> data;
    };
    // fromJSON throws for an array, a string or null, but here each of them gives the default
    // configuration, as do broken JSON and missing bytes. The version 3 inside the array is not
    // picked up: the result still has version 1.
    const Row rows[] = {
        {"no stored value", std::nullopt},        {"the text null", bytes("null")},
        {"an array", bytes("[{\"version\":3}]")}, {"invalid JSON", bytes("{\"rules\":[")},
        {"no bytes at all", bytes("")},           {"a string", bytes("\"rules\"")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const AutomationConfig config = AutomationConfig::decode(row.data);
        EXPECT_EQ(config, AutomationConfig());
        EXPECT_EQ(config.version, 1);
    }
    // An escaped slash reads as a plain one, so the path comes back without backslashes.
    const AutomationConfig config =
        AutomationConfig::decode(bytes(R"({"folders":[{"id":"00000000-0000-4000-8000-000000000002",)"
                                       R"("path":"~\/Downloads\/"}],"version":1})"));
    ASSERT_EQ(config.folders.size(), 1U);
    EXPECT_EQ(config.folders[0].path, "~/Downloads/");
}

TEST(AutomationConfigStoredFormTest, IDsAndConditionsReadInEveryAcceptedForm) {
    // An unknown key beside the kind is ignored, and a null name means the same as no name. The id
    // is given in lower case and read as the same UUID.
    const AutomationConfig config = AutomationConfig::decode(
        bytes(R"({"rules":[{"id":"e621e1f8-c36c-495a-93fc-0c247a3e6e5f","name":"x","enabled":true,"match":"all",)"
              R"("keepDisplayOn":false,"conditions":[{"onACPower":{},"note":"x"},{"volumeMounted":{"name":null}},)"
              R"({"bluetoothConnected":{}},{"schedule":{"_0":{"weekdays":[9,2,2],"start":-5,"end":2000}}}]}]})"));
    ASSERT_EQ(config.rules.size(), 1U);
    const Rule& rule = config.rules[0];
    EXPECT_EQ(rule.id.uuidString(), "E621E1F8-C36C-495A-93FC-0C247A3E6E5F");
    ASSERT_EQ(rule.conditions.size(), 4U);
    EXPECT_EQ(rule.conditions[0], Condition(Condition::OnACPower{}));
    EXPECT_EQ(rule.conditions[1], Condition(Condition::VolumeMounted{}));
    EXPECT_EQ(rule.conditions[2], Condition(Condition::BluetoothConnected{}));
    // Stored windows are taken as they are: neither filtered nor clamped, duplicates merged.
    EXPECT_EQ(rule.conditions[3], Condition(Condition::Schedule{ScheduleWindow::stored({2, 9}, -5, 2000)}));
}

namespace {

// A rule with this condition, and otherwise good.
std::string ruleWithCondition(const std::string& condition) {
    // The keys are in sorted order, the form in which encoded() writes them, so tests can compare
    // a saved rule with this text byte for byte.
    return R"({"conditions":[)" + condition +
           R"(],"enabled":true,"id":"00000000-0000-4000-8000-000000000009","keepDisplayOn":false,)"
           R"("match":"all","name":"R"})";
}

}  // namespace

TEST(AutomationConfigStoredFormTest, ARuleWithAnUnreadableConditionIsLeftOutOfTheRules) {
    // A condition must name exactly one known kind and give it complete values of the right type.
    // The entries break this in turn: an unknown kind, two kinds at once, a value that is no
    // object, a missing mode, an unknown mode, missing weekdays, a number given as text, and no
    // kind at all.
    const std::string conditions[] = {
        R"({"dockConnected":{}})",
        R"({"onACPower":{},"externalDisplay":{}})",
        R"({"onACPower":true})",
        R"({"app":{"bundleID":"x","name":"y"}})",
        R"({"app":{"bundleID":"x","name":"y","mode":"hidden"}})",
        R"({"schedule":{"_0":{"start":1,"end":2}}})",
        R"({"cpuAbove":{"percent":"50","minutes":5}})",
        R"({})",
    };
    for (const std::string& condition : conditions) {
        SCOPED_TRACE(condition);
        const AutomationConfig config =
            AutomationConfig::decode(bytes("{\"rules\":[" + ruleWithCondition(condition) + "]}"));
        EXPECT_TRUE(config.rules.empty());
        // The rule is missing from the typed list but not lost: it is held here for the next save.
        EXPECT_EQ(config.unreadable.rules.size(), 1U);
    }
}

// A configuration written by a later version holds a rule with a condition kind this version does
// not know. The rules settings save what they decoded; the rule must come back from that save.
TEST(AutomationConfigStoredFormTest, UnreadableElementsSurviveADecodeAndEncodeInTheirPlaces) {
    // Already in the form that encoded() produces, with sorted keys, escaped slashes and no
    // spaces, because the result is compared with it as text. Unreadable elements stand before,
    // between and after readable ones, and the processes list holds nothing else.
    const std::string stored =
        R"({"apps":[5,{"bundleID":"com.example.Mail","graceMinutes":5,"id":"00000000-0000-4000-8000-000000000001",)"
        R"("mode":"running","name":"Mail"},{"bundleID":"x","id":"bad"}],)"
        R"("folders":[{"id":"00000000-0000-4000-8000-000000000002","path":"\/srv\/in"},null],)"
        R"("processes":[{"name":"no id"}],)"
        R"("rules":[)" +
        ruleWithCondition(R"({"onACPower":{}})") + "," + ruleWithCondition(R"({"dockConnected":{"port":"\/dev\/x"}})") +
        R"(,{"conditions":[],"enabled":true,"id":"00000000-0000-4000-8000-000000000003","keepDisplayOn":false,)"
        R"("match":"every","name":"Later"},)" +
        ruleWithCondition(R"({"externalDisplay":{}})") + R"(],"version":2})";
    const AutomationConfig config = AutomationConfig::decode(bytes(stored));
    EXPECT_EQ(config.version, 2);
    // The first and last of the four rules are readable. The two between them each have one
    // readable rule ahead, so they go back after the first, in their old order.
    EXPECT_EQ(config.rules.size(), 2U);
    EXPECT_EQ(config.apps.size(), 1U);
    EXPECT_EQ(config.processes.size(), 0U);
    EXPECT_EQ(config.folders.size(), 1U);
    EXPECT_EQ(config.unreadable.rules.size(), 2U);
    EXPECT_FALSE(config.isEmpty());
    EXPECT_EQ(textOrNone(config.encoded()), stored);
    // Decoding what was written gives the same configuration again.
    EXPECT_EQ(AutomationConfig::decode(config.encoded()), config);
}

// Stored by something else with its keys in another order: the first save writes them sorted,
// and reading that back gives an equal configuration, so the save reports no change.
TEST(AutomationConfigStoredFormTest, AnUnreadableElementKeepsOneFormThroughASave) {
    // The missing id makes the rule unreadable. Its keys are out of order at several depths,
    // "name" before "conditions", "b" before "a" and "y" before "x", so sorting only the outer
    // level would not be enough.
    const std::string stored = R"({"rules":[{"name":"Later","conditions":[{"z":{"b":1,"a":[{"y":2,"x":1}]}}]}]})";
    const AutomationConfig config = AutomationConfig::decode(bytes(stored));
    ASSERT_EQ(config.unreadable.rules.size(), 1U);
    const AutomationConfig again = AutomationConfig::decode(config.encoded());
    EXPECT_EQ(again, config);
    EXPECT_EQ(std::hash<AutomationConfig>{}(again), std::hash<AutomationConfig>{}(config));
    // The first save settles the form: encoding what was read back gives the same bytes again.
    EXPECT_EQ(again.encoded(), config.encoded());
}

TEST(AutomationConfigStoredFormTest, EditsMoveNoUnreadableElementOutOfTheList) {
    // Kept as text because, after the edits below, the element must be written back exactly like
    // this.
    const std::string later = ruleWithCondition(R"({"dockConnected":{}})");
    // One readable rule stands ahead of the unreadable one, and that count decides where it goes
    // when the list is written.
    AutomationConfig config =
        AutomationConfig::decode(bytes("{\"rules\":[" + ruleWithCondition(R"({"onACPower":{}})") + "," + later + "]}"));
    ASSERT_EQ(config.rules.size(), 1U);
    // Stays after as many readable rules as stood before it …
    config.rules.push_back(ruleWith({Condition::VPNConnected{}}));
    // The new rule is second among the readable ones, so the unreadable rule lands between the
    // two. If it were missing, find would return npos, the largest possible value, and the second
    // comparison would fail.
    std::string written = textOrNone(config.encoded());
    EXPECT_LT(written.find(R"("onACPower")"), written.find("dockConnected"));
    EXPECT_LT(written.find("dockConnected"), written.find("vpnConnected"));
    // … and goes to the end of the list when fewer are left.
    config.rules.clear();
    // No readable rule is left, although one used to stand ahead, so the unreadable rule is all
    // that the list holds.
    written = textOrNone(config.encoded());
    EXPECT_EQ(written, "{\"apps\":[],\"folders\":[],\"processes\":[],\"rules\":[" + later + "],\"version\":1}");
    // Unreadable elements take part in equality and hashing.
    AutomationConfig without = config;
    // The copy has the same version and the same typed lists, so the unreadable rule is the only
    // difference. If equality ignored it, a change in what a save would write could pass for no
    // change.
    without.unreadable = {};
    EXPECT_NE(without, config);
    EXPECT_NE(std::hash<AutomationConfig>{}(without), std::hash<AutomationConfig>{}(config));
}
