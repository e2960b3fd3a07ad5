/*
 * Rules are built with a fixed id and checked against snapshots of the system, a fixed moment and
 * a calendar. A rule counts only the conditions that are filled in: these decide whether it holds
 * and which system signals it needs, and a disabled rule neither holds nor asks for signals. The
 * remaining tests cover the ready-made templates, equality and hashing, and the JSON form, where
 * writing and reading must give back the same rule and a faulty record is refused as a whole.
 */
#include "BeamwispKit/Automation/Rule.hpp"

#include "BeamwispKit/Storage/JSONCoding.hpp"
#include "support/ExpectThrows.hpp"
#include "support/FieldChanges.hpp"
#include "support/TestDates.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace beamwisp;
using beamwisp::test::calendarIn;
using beamwisp::test::utcDate;

namespace {

// A Monday at 10:00 in UTC.
const Date kRuleNow = utcDate("2024-06-10T10:00:00Z");
const UUID kRuleID = *UUID::parse("3F2504E0-4F89-41D3-9A0C-0305E82C3301");

Rule rule(RuleMatch match, std::vector<Condition> conditions, bool enabled = true) {
    // The final false is keepDisplayOn; the tests that need it set change the field afterwards.
    return {kRuleID, "Desk", enabled, match, std::move(conditions), false};
}

// Sets just the two fields that the desk conditions look at; the rest of the snapshot keeps its
// defaults.
SystemSnapshot onPowerWithDisplay(bool power, bool display) {
    SystemSnapshot snapshot;
    snapshot.onACPower = power;
    snapshot.externalDisplay = display;
    return snapshot;
}

struct RuleCase {
    const char* name;
    Rule rule;
    SystemSnapshot snapshot;
    bool holds;
};

}  // namespace

TEST(RuleTest, CombinesTheCountedConditions) {
    using C = Condition;
    const std::vector<Condition> desk = {C::OnACPower{}, C::ExternalDisplay{}};
    // A rule without any counted condition must not hold, even for all, where a plain check over
    // an empty list would come out true. Wifi without networks and a Process whose name is blank
    // are left out of the count, so OnACPower plus an empty Wifi under all is decided by the power
    // alone.
    const RuleCase cases[] = {
        {"all hold", rule(RuleMatch::all, desk), onPowerWithDisplay(true, true), true},
        {"all, one fails", rule(RuleMatch::all, desk), onPowerWithDisplay(true, false), false},
        {"any, one holds", rule(RuleMatch::any, desk), onPowerWithDisplay(false, true), true},
        {"any, none holds", rule(RuleMatch::any, desk), onPowerWithDisplay(false, false), false},
        {"disabled", rule(RuleMatch::any, desk, false), onPowerWithDisplay(true, true), false},
        {"no conditions, all", rule(RuleMatch::all, {}), onPowerWithDisplay(true, true), false},
        {"no conditions, any", rule(RuleMatch::any, {}), onPowerWithDisplay(true, true), false},
        // An empty network list is not filled in, so it neither holds nor blocks.
        {"only incomplete conditions", rule(RuleMatch::any, {C::Wifi{}, C::Process{" "}}),
         onPowerWithDisplay(true, true), false},
        {"an incomplete condition does not block all", rule(RuleMatch::all, {C::OnACPower{}, C::Wifi{}}),
         onPowerWithDisplay(true, false), true},
        {"an incomplete condition does not satisfy any", rule(RuleMatch::any, {C::Wifi{}, C::ExternalDisplay{}}),
         onPowerWithDisplay(true, false), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // None of the cases has a schedule condition, so the moment and the calendar are merely
        // fixed inputs that keep the result independent of the machine's clock.
        EXPECT_EQ(c.rule.isSatisfied(c.snapshot, kRuleNow, calendarIn("UTC")), c.holds);
    }
}

TEST(RuleTest, SignalsComeFromTheCountedConditionsOfAnEnabledRule) {
    using C = Condition;
    // The schedule contributes the clock, and the camera or microphone condition contributes two
    // signals. The empty Wifi contributes none, just as it does not count when the rule is
    // evaluated.
    const Rule mixed =
        rule(RuleMatch::any, {C::Schedule{ScheduleWindow::officeHours()}, C::Wifi{}, C::CameraOrMicrophone{}});
    EXPECT_EQ(mixed.signals(), (SystemSignals{SystemSignal::camera, SystemSignal::microphone, SystemSignal::clock}));
    EXPECT_EQ(rule(RuleMatch::any, {C::OnACPower{}}, false).signals(), SystemSignals{});
    EXPECT_EQ(rule(RuleMatch::all, {C::Wifi{}}).signals(), SystemSignals{});
}

TEST(RuleTest, TemplatesAreReadyToUseAndEachHasItsOwnID) {
    const Rule docked = Rule::dockedAtDesk();
    EXPECT_EQ(docked.name, "Docked at desk");
    EXPECT_TRUE(docked.enabled);
    EXPECT_EQ(docked.match, RuleMatch::all);
    EXPECT_EQ(docked.conditions, (std::vector<Condition>{Condition::OnACPower{}, Condition::ExternalDisplay{}}));
    EXPECT_FALSE(docked.keepDisplayOn);
    const Rule office = Rule::officeHours();
    EXPECT_EQ(office.name, "Office hours");
    EXPECT_EQ(office.match, RuleMatch::all);
    EXPECT_EQ(office.conditions, std::vector<Condition>{Condition::Schedule{ScheduleWindow::officeHours()}});
    // Two calls give the same contents but different ids, and since the id is part of equality the
    // rules differ. Sharing one id would make two rules added from the same template
    // indistinguishable by id.
    EXPECT_NE(Rule::dockedAtDesk(), Rule::dockedAtDesk());
    EXPECT_NE(Rule::officeHours(), Rule::officeHours());
}

TEST(RuleTest, EqualityAndHashCoverEveryField) {
    const Rule base = rule(RuleMatch::all, {Condition::OnACPower{}, Condition::ExternalDisplay{}});
    // Each function changes one field of a copy of the base. Swapping the two conditions leaves
    // the same set in another order, so the order of conditions counts too.
    test::expectEveryFieldCounts<Rule>(base,
                                       {
                                           [](Rule& r) { r.id = UUID(); },
                                           [](Rule& r) { r.name = "desk"; },
                                           [](Rule& r) { r.enabled = false; },
                                           [](Rule& r) { r.match = RuleMatch::any; },
                                           [](Rule& r) { std::swap(r.conditions[0], r.conditions[1]); },
                                           [](Rule& r) { r.keepDisplayOn = true; },
                                       },
                                       true);
    // The two names differ only in how the accent is encoded, so the rules must be equal and hash
    // alike.
    Rule decomposed = base;
    decomposed.name = "Cafe\u0301";
    Rule composed = base;
    composed.name = "Caf\u00e9";
    EXPECT_EQ(decomposed, composed);
    EXPECT_EQ(std::hash<Rule>{}(decomposed), std::hash<Rule>{}(composed));
}

TEST(RuleTest, JSONHoldsEveryFieldWithTheIDInUpperCase) {
    Rule stored = rule(RuleMatch::any, {Condition::VolumeMounted{}, Condition::Process{"/usr/bin/tool"}});
    stored.keepDisplayOn = true;
    // Sorted keys make the text predictable, so it can be compared as a whole. Slashes are written
    // with a backslash before them, and a condition without settings becomes an object with one
    // key and an empty object as its value.
    EXPECT_EQ(JSONCoding::write(stored.toJSON(), {.sortedKeys = true}),
              R"({"conditions":[{"volumeMounted":{}},{"process":{"name":"\/usr\/bin\/tool"}}],"enabled":true,)"
              R"("id":"3F2504E0-4F89-41D3-9A0C-0305E82C3301","keepDisplayOn":true,"match":"any","name":"Desk"})");
    EXPECT_EQ(Rule::fromJSON(stored.toJSON()), stored);
    // Reading accepts the id in lower case and ignores the unknown key extra; an empty list of
    // conditions is valid as long as the key is there.
    const Rule lower = Rule::fromJSON(
        JSONCoding::read(R"({"id":"3f2504e0-4f89-41d3-9a0c-0305e82c3301","name":"Desk","enabled":true,"match":"any",)"
                         R"("conditions":[],"keepDisplayOn":false,"extra":[1]})"));
    EXPECT_EQ(lower.id, kRuleID);
}

TEST(RuleTest, ReadingNeedsEveryKeyAndEveryCondition) {
    // A fragment without its braces: the first four records below complete it with their own match
    // and conditions, so that only those parts can be at fault.
    const std::string good =
        R"("id":"3F2504E0-4F89-41D3-9A0C-0305E82C3301","name":"Desk","enabled":true,"keepDisplayOn":false)";
    // One defect per record: an unknown match, missing conditions, an unknown condition,
    // conditions that are no list, a malformed id, a missing id, and the number 1 where a boolean
    // belongs. The third record also has a readable condition, which shows that an unknown one is
    // not just dropped from the rule.
    const std::string unreadable[] = {
        "{" + good + R"(,"match":"every","conditions":[]})",
        "{" + good + R"(,"match":"any"})",
        "{" + good + R"(,"match":"any","conditions":[{"onACPower":{}},{"dockConnected":{}}]})",
        "{" + good + R"(,"match":"any","conditions":{}})",
        R"({"id":"not a uuid","name":"Desk","enabled":true,"keepDisplayOn":false,"match":"any","conditions":[]})",
        R"({"name":"Desk","enabled":true,"keepDisplayOn":false,"match":"any","conditions":[]})",
        R"({"id":"3F2504E0-4F89-41D3-9A0C-0305E82C3301","name":"Desk","enabled":1,"keepDisplayOn":false,)"
        R"("match":"any","conditions":[]})",
    };
    for (const std::string& text : unreadable) {
        SCOPED_TRACE(text);
        test::expectThrows<JSONDecodingError>([&] { Rule::fromJSON(JSONCoding::read(text)); });
    }
}
