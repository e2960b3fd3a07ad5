/*
 * Tests the editor's model from opening a rule to handing it back. A helper builds the editor over
 * a starting rule and collects its two ways out, a saved rule on commit and a count on cancel. In
 * between, the tests change the name, match and conditions, and check what the editor lets the
 * user do: save, pick a match, or add a kind that needs a permission. Conditions are addressed by
 * id, not by value, so equal ones stay apart.
 */
#include "Beamwisp/Views/RuleEditor/RuleEditorModel.hpp"
#include "support/Beamwisp/FakeConditionEditorServices.hpp"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSignalSpy>

namespace beamwisp {
namespace {

// An editor over a rule with the given name and conditions, keeping what it saves.
struct Editing {
    // The callbacks hold `this`, so an Editing must not be moved once built. The rule is filled in
    // first because the editor takes its name and conditions from it here.
    Editing(std::string name, std::vector<Condition> conditions, bool isNew = true) {
        rule.name = std::move(name);
        rule.conditions = std::move(conditions);
        editor = std::make_unique<RuleEditorModel>(
            isNew, [this](Rule finished) { saved.push_back(std::move(finished)); }, [this] { ++cancels; }, rule,
            RuleEditorModel::editable(rule), fake.services());
    }
    test::FakeConditionEditorServices fake;
    Rule rule{UUID::random(), "", true, RuleMatch::all, {}, false};
    std::vector<Rule> saved;
    int cancels = 0;
    // Declared last and so destroyed first, while the fake and the lists its callbacks write to
    // are still there.
    std::unique_ptr<RuleEditorModel> editor;
};

// Complete as it stands, having nothing to fill in; the process condition below is incomplete
// because its name is empty.
const Condition power = Condition::OnACPower{};
const Condition noProcess = Condition::Process{""};

struct SaveCase {
    const char* name;
    const char* ruleName;
    std::vector<Condition> conditions;
    bool canSave;
};

// Saving needs both a name that is not blank and at least one complete condition; an incomplete
// one beside it does not block saving. The state is read right after opening, with no edit to
// trigger it.
TEST(RuleEditorModelTest, CanSaveWithANameAndOneCompleteCondition) {
    const SaveCase cases[] = {
        {"empty name", "", {power}, false},
        {"only spaces and tabs", " \t ", {power}, false},
        {"only a no-break space", "\u00A0", {power}, false},
        // A line break is not a space: the name is not blank.
        {"a line break", "\n", {power}, true},
        {"no conditions", "Desk", {}, false},
        {"only incomplete conditions", "Desk", {noProcess, Condition::Wifi{}}, false},
        {"one complete beside an incomplete one", "Desk", {noProcess, power}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Editing editing(c.ruleName, c.conditions);
        EXPECT_EQ(editing.editor->canSave(), c.canSave);
    }
}

struct CommitCase {
    const char* name;
    const char* typed;
    const char* stored;
};

TEST(RuleEditorModelTest, CommitTrimsTheNameAndKeepsEveryConditionInOrder) {
    const CommitCase cases[] = {
        {"spaces around", "  Desk  ", "Desk"},
        {"no-break space and tab", "\u00A0Desk\t", "Desk"},
        {"inner spaces kept", " Docked at desk ", "Docked at desk"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The incomplete condition goes first, so a commit that dropped or reordered conditions
        // would show.
        Editing editing("", {noProcess, power});
        editing.editor->setName(QString::fromUtf8(c.typed));
        editing.editor->commit();
        // front() below needs an entry, and a second save from one commit would be wrong as well.
        ASSERT_EQ(editing.saved.size(), 1u);
        const Rule& saved = editing.saved.front();
        EXPECT_EQ(saved.name, c.stored);
        // The id comes from the starting rule; committing must not make a new one, even for a new
        // rule.
        EXPECT_EQ(saved.id, editing.rule.id);
        // The extra parentheses keep the macro from splitting its arguments at the comma inside
        // the braces.
        EXPECT_EQ(saved.conditions, (std::vector<Condition>{noProcess, power}));
    }
}

TEST(RuleEditorModelTest, AddingAConditionEnablesSavingWhenComplete) {
    Editing editing("Desk", {});
    QSignalSpy canSave(editing.editor.get(), &RuleEditorModel::canSaveChanged);
    EXPECT_TRUE(editing.editor->showsEmptyCaption());
    // A new process condition has an empty name, so adding it does not yet make the rule savable.
    editing.editor->addCondition(ConditionKind(ConditionKind::process));
    EXPECT_FALSE(editing.editor->canSave());
    auto* row = qobject_cast<ConditionRowModel*>(editing.editor->rows().front());
    row->setProcessName("rsync");
    EXPECT_TRUE(editing.editor->canSave());
    // Adding left the answer at false and the name turned it to true: one change, one signal. A
    // signal for every edit would count 2.
    EXPECT_EQ(canSave.count(), 1);

    // The overload that takes the kind's raw name, the form in which a menu entry carries it.
    editing.editor->addCondition(QStringLiteral("cpuAbove"));
    EXPECT_EQ(editing.editor->conditions().back().value, Condition(Condition::CPUAbove{50, 5}));
    editing.editor->addCondition(QStringLiteral("schedule"));
    EXPECT_EQ(editing.editor->conditions().back().value, Condition(Condition::Schedule{ScheduleWindow::officeHours()}));
}

// The picker needs two conditions to show, but the choice belongs to the rule and outlasts the
// picker.
TEST(RuleEditorModelTest, TheMatchPickerShowsWithTwoConditionsAndKeepsItsValue) {
    Editing editing("Desk", {power});
    EXPECT_FALSE(editing.editor->showsMatch());
    editing.editor->addCondition(ConditionKind(ConditionKind::externalDisplay));
    EXPECT_TRUE(editing.editor->showsMatch());
    // Index 1 is `any`, while the rule starts as `all`, so a choice lost or reset on hiding would
    // show at commit.
    editing.editor->setMatchIndex(1);
    editing.editor->removeCondition(editing.editor->conditions().back().id);
    EXPECT_FALSE(editing.editor->showsMatch());
    editing.editor->commit();
    EXPECT_EQ(editing.saved.front().match, RuleMatch::any);
}

TEST(RuleEditorModelTest, RemovingTakesOnlyThatRowEvenBesideAnEqualCondition) {
    Editing editing("Desk", {power, power, noProcess});
    // Copied out before the removal changes the list it is read from.
    const auto second = editing.editor->conditions()[1].id;
    editing.editor->removeCondition(second);
    // Gives work that the removal may have left for the event loop a chance to run before the
    // lists are checked.
    QCoreApplication::processEvents();
    ASSERT_EQ(editing.editor->conditions().size(), 2u);
    // Only the id can tell which of the two equal conditions is left; their values would match
    // either way.
    EXPECT_NE(editing.editor->conditions()[0].id, second);
    EXPECT_EQ(editing.editor->conditions()[1].value, noProcess);
    EXPECT_EQ(editing.editor->rows().size(), 2);
}

// The three numbers are how many requests each permission should get from adding this kind once.
struct RequestCase {
    const char* name;
    ConditionKind kind;
    int location;
    int calendar;
    int bluetooth;
};

// Only undetermined permissions are asked for; Bluetooth's own request decides for itself.
TEST(RuleEditorModelTest, AddingWiFiCalendarOrBluetoothAsksForItsPermission) {
    const RequestCase undetermined[] = {
        {"wifi", ConditionKind::wifi, 1, 0, 0},
        {"calendar", ConditionKind::calendarEvent, 0, 1, 0},
        {"bluetooth", ConditionKind::bluetoothConnected, 0, 0, 1},
        {"power asks nothing", ConditionKind::onACPower, 0, 0, 0},
    };
    for (const auto& c : undetermined) {
        SCOPED_TRACE(c.name);
        Editing editing("Desk", {});
        // Set after the editor is built, so the statuses have to be read when the condition is
        // added, not remembered from the start.
        editing.fake.location = LocationAuthorization::notDetermined;
        editing.fake.calendar = CalendarAuthorization::notDetermined;
        editing.fake.bluetoothStatus = BluetoothAuthorization::notDetermined;
        editing.editor->addCondition(c.kind);
        EXPECT_EQ(editing.fake.locationRequests, c.location);
        EXPECT_EQ(editing.fake.calendarRequests, c.calendar);
        EXPECT_EQ(editing.fake.bluetoothRequests, c.bluetooth);
        // Location and calendar requests bring the program forward once each, a Bluetooth request
        // does not: Wi-Fi expects 1 + 0, Bluetooth 0 + 0.
        EXPECT_EQ(editing.fake.activations, c.location + c.calendar);
    }
    // Granted (as on Linux) or refused: nothing is asked.
    for (const bool granted : {true, false}) {
        SCOPED_TRACE(granted ? "granted" : "refused");
        Editing editing("Desk", {});
        editing.fake.location = granted ? LocationAuthorization::authorizedAlways : LocationAuthorization::denied;
        editing.fake.calendar = granted ? CalendarAuthorization::fullAccess : CalendarAuthorization::restricted;
        editing.fake.bluetoothStatus = granted ? BluetoothAuthorization::allowed : BluetoothAuthorization::denied;
        // One editor takes all three kinds, so a request for any of them would show in the sum
        // below.
        for (const auto kind : {ConditionKind::wifi, ConditionKind::calendarEvent, ConditionKind::bluetoothConnected})
            editing.editor->addCondition(ConditionKind(kind));
        EXPECT_EQ(editing.fake.locationRequests + editing.fake.calendarRequests + editing.fake.bluetoothRequests, 0);
    }
}

// The first and last entries of both lists pin where the kinds are split and in which order, which
// the sizes alone would not.
TEST(RuleEditorModelTest, TheMenuSplitsTheKindsSevenAndSeven) {
    Editing editing("", {});
    const auto menu = editing.editor->menuKinds();
    const auto more = editing.editor->moreKinds();
    ASSERT_EQ(menu.size(), 7);
    ASSERT_EQ(more.size(), 7);
    EXPECT_EQ(menu.front().toMap().value("title"), "On AC Power");
    EXPECT_EQ(menu.back().toMap().value("symbol"), "folder");
    EXPECT_EQ(more.front().toMap().value("kind"), "cameraOrMicrophone");
    EXPECT_EQ(more.back().toMap().value("title"), "Calendar Event in Progress");
}

TEST(RuleEditorModelTest, ConfirmTitleCancelAndEditingAListedRule) {
    Editing fresh("", {});
    EXPECT_EQ(fresh.editor->confirmTitle(), "Add Rule");
    // Leaving must work although this rule, with no name and no conditions, could not be saved.
    fresh.editor->cancel();
    EXPECT_EQ(fresh.cancels, 1);
    EXPECT_TRUE(fresh.saved.empty());

    // The last argument marks the rule as already listed, which turns the confirm button from
    // adding to saving.
    Editing listed("Desk", {power}, false);
    EXPECT_EQ(listed.editor->confirmTitle(), "Save");
    listed.editor->setKeepDisplayOn(true);
    listed.editor->commit();
    EXPECT_TRUE(listed.saved.front().keepDisplayOn);
    EXPECT_EQ(listed.editor->texts().value("keepDisplayOn"), "Keep display on");
}

}  // namespace
}  // namespace beamwisp
