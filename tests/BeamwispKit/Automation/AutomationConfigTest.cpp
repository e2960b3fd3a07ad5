#include "BeamwispKit/Automation/AutomationConfig.hpp"

#include "BeamwispKit/Storage/JSONCoding.hpp"
#include "support/ExpectThrows.hpp"
#include "support/ScopedUserContext.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

using namespace beamwisp;

namespace {

const UUID kFirst = *UUID::parse("00000000-0000-4000-8000-000000000001");
const UUID kSecond = *UUID::parse("00000000-0000-4000-8000-000000000002");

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
    const test::ScopedUserContext context(Date{}, TimeZone::utc(), Locale("en_US"), "/home/ada");
    using C = Condition;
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
    config.version = 7;
    EXPECT_TRUE(config.isEmpty());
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
        AutomationConfig changed;
        add(changed);
        EXPECT_FALSE(changed.isEmpty());
        EXPECT_NE(changed, AutomationConfig());
        EXPECT_NE(std::hash<AutomationConfig>{}(changed), std::hash<AutomationConfig>{}(AutomationConfig()));
    }
}

TEST(AutomationConfigTest, JSONRoundTripsAndWritesEveryList) {
    Rule docked = Rule::dockedAtDesk();
    docked.id = kFirst;
    const AutomationConfig config({docked}, {{kSecond, "org.example.Editor", "Editor", AppWatchMode::running, 1}},
                                  {{kSecond, "rsync"}}, {WatchedFolder::stored(kFirst, "~/In/")});
    EXPECT_EQ(AutomationConfig::fromJSON(config.toJSON()), config);
    const AutomationConfig onlyDocked({docked}, {}, {}, {});
    EXPECT_EQ(JSONCoding::write(onlyDocked.toJSON(), {.sortedKeys = true}),
              R"({"apps":[],"folders":[],"processes":[],"rules":[{"conditions":[{"onACPower":{}},)"
              R"({"externalDisplay":{}}],"enabled":true,"id":"00000000-0000-4000-8000-000000000001",)"
              R"("keepDisplayOn":false,"match":"all","name":"Docked at desk"}],"version":1})");
}

namespace {

const char* const kGoodRule = R"({"id":"00000000-0000-4000-8000-000000000001","name":"A","enabled":true,)"
                              R"("match":"all","conditions":[{"onACPower":{}}],"keepDisplayOn":false})";
const char* const kThirdRule = R"({"id":"00000000-0000-4000-8000-000000000003","name":"C","enabled":false,)"
                               R"("match":"any","conditions":[],"keepDisplayOn":true})";

struct ReadCase {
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
    const ReadCase cases[] = {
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
    for (const char* text : {"[]", "null", "5", "\"config\""}) {
        SCOPED_TRACE(text);
        const auto error =
            test::expectThrows<JSONDecodingError>([&] { AutomationConfig::fromJSON(JSONCoding::read(text)); });
        ASSERT_TRUE(error);
        EXPECT_EQ(error->kind(), JSONDecodingError::Kind::typeMismatch);
    }
}

TEST(AutomationConfigTest, AStoredFolderKeepsItsPath) {
    const AutomationConfig config = AutomationConfig::fromJSON(
        JSONCoding::read(R"({"folders":[{"id":"00000000-0000-4000-8000-000000000002","path":"~/Downloads/"}]})"));
    ASSERT_EQ(config.folders.size(), 1U);
    EXPECT_EQ(config.folders[0].path, "~/Downloads/");
}
