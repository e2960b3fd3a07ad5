/*
 * Checks which actions in the automation pane reach the stored configuration, and when. Adding a
 * template, switching a rule and removing one are saved at once, while a custom or a listed rule
 * goes through an editing session that stores nothing until saveEdited(). The tests decode the
 * stored data and count the writes to its key through a spy, so a needless write shows as well as
 * a missing one. Rules are addressed by the id found in their row.
 */
#include "Beamwisp/Views/AutomationSettings/AutomationSettingsModel.hpp"

#include "BeamwispKit/Automation/ScheduleWindow.hpp"
#include "BeamwispKit/Preferences/BeamwispDefaults.hpp"
#include "Foundation/UserContext.hpp"
#include "support/VorlanexUI/SpyDefaultsBackend.hpp"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QVariantMap>

namespace beamwisp {
namespace {

class AutomationSettingsModelTest : public ::testing::Test {
protected:
    // Without an argument the pane gets an empty presenter. Tests that open the editor pass their
    // own, to see what it is called with and to decide whether the editor counts as shown.
    std::unique_ptr<AutomationSettingsModel> pane(AutomationSettingsModel::EditorPresenter present = {}) {
        return std::make_unique<AutomationSettingsModel>(defaults, QuickRulesModel::Services{}, user,
                                                         std::move(present));
    }
    // Counts this key alone, so writes of the automatic switch, which has its own key, do not show
    // up here.
    long writes() const { return spy.spy->writesOf(BeamwispDefaults::automation); }
    // Decodes what the defaults hold, not what the model reports, so a change that was never saved
    // is noticed.
    AutomationConfig stored() const { return AutomationConfig::decode(defaults.data(BeamwispDefaults::automation)); }

    // The spy must come before the reference below, which is bound to the defaults it holds.
    vorlanex::test::SpyDefaults spy;
    UserDefaults& defaults = *spy.defaults;
    // A fixed time, UTC and en_US keep the rule summaries the same on every machine.
    FixedUserContext user{Date::fromUnix(1714591800), TimeZone::utc(), Locale("en_US")};
};

TEST_F(AutomationSettingsModelTest, TemplatesAreAddedAtTheEndAndSavedAtOnce) {
    auto model = pane();
    // The caption is there only while the list of rules is empty.
    EXPECT_TRUE(model->showsRulesCaption());
    model->addDockedAtDesk();
    model->addOfficeHours();
    model->addDockedAtDesk();
    EXPECT_FALSE(model->showsRulesCaption());
    EXPECT_FALSE(model->isEditing());
    const auto rules = stored().rules;
    ASSERT_EQ(rules.size(), 3u);
    EXPECT_EQ(rules[0].name, "Docked at desk");
    EXPECT_EQ(rules[0].conditions, Rule::dockedAtDesk().conditions);
    EXPECT_EQ(rules[0].match, RuleMatch::all);
    EXPECT_EQ(rules[1].name, "Office hours");
    ASSERT_EQ(rules[1].conditions.size(), 1u);
    EXPECT_EQ(rules[1].conditions[0], Condition(Condition::Schedule{ScheduleWindow::officeHours()}));
    // The same template twice makes two rules.
    EXPECT_NE(rules[0].id, rules[2].id);
    // Three templates, three writes: each is saved on its own.
    EXPECT_EQ(writes(), 3);

    // value(0) gives an empty map when there is no such row, so a missing row fails the
    // comparisons instead of reading out of range.
    const QVariantMap row = model->ruleRows().value(0).toMap();
    EXPECT_EQ(row.value("name"), "Docked at desk");
    // Uses the calendar and locale of the context the pane was given, as the summary depends on
    // both.
    EXPECT_EQ(row.value("summary"), QString::fromStdString(rules[0].summary(user.calendar(), user.locale())));
    EXPECT_EQ(row.value("enabledLabel"), "Docked at desk enabled");
    EXPECT_EQ(row.value("editLabel"), "Edit Docked at desk");
}

TEST_F(AutomationSettingsModelTest, AnEmptyNameIsListedAsUntitled) {
    Rule rule = Rule::dockedAtDesk();
    rule.name = "";
    // Stored before the pane is made, so the nameless rule arrives by loading and not through an
    // editor.
    defaults.set(BeamwispDefaults::automation, *AutomationConfig({rule}, {}, {}, {}).encoded());
    const QVariantMap row = pane()->ruleRows().value(0).toMap();
    EXPECT_EQ(row.value("name"), "Untitled Rule");
    EXPECT_EQ(row.value("editLabel"), "Edit Untitled Rule");
    EXPECT_EQ(row.value("removeLabel"), "Remove Untitled Rule");
}

TEST_F(AutomationSettingsModelTest, TheSwitchAndRemovalChangeOnlyThatRule) {
    auto model = pane();
    model->addDockedAtDesk();
    model->addOfficeHours();
    model->addDockedAtDesk();
    // Looks the row up at each call, so after a removal the same index gives another rule's id.
    const auto id = [&](int index) { return model->ruleRows().value(index).toMap().value("id").toString(); };
    const QString second = id(1);

    model->setRuleEnabled(second, false);
    EXPECT_FALSE(stored().rules[1].enabled);
    EXPECT_EQ(model->ruleRows().size(), 3);
    EXPECT_FALSE(model->ruleRows().value(1).toMap().value("enabled").toBool());

    // Taken after the switch, so the comparison also shows that the removal keeps the second rule
    // disabled.
    const auto before = stored().rules;
    model->removeRule(id(0));
    EXPECT_EQ(stored().rules, (std::vector<Rule>{before[1], before[2]}));
    // A removal that finds nothing writes nothing.
    const long written = writes();
    model->removeRule(QStringLiteral("00000000-0000-0000-0000-000000000000"));
    EXPECT_EQ(writes(), written);
}

TEST_F(AutomationSettingsModelTest, TheAutomaticSwitchWritesItsSetting) {
    auto model = pane();
    EXPECT_EQ(model->automaticTitle(), "Automatic mode");
    // Nothing is stored yet, so true is the fallback.
    EXPECT_TRUE(model->automatic()->boolValue());
    model->automatic()->setValue(false);
    EXPECT_EQ(defaults.object(BeamwispDefaults::automaticRules), PropertyListValue(false));
    // Switching back on stores true, although that equals the fallback; the value is not removed.
    model->automatic()->setValue(true);
    EXPECT_EQ(defaults.object(BeamwispDefaults::automaticRules), PropertyListValue(true));
}

// The editor's hook: what it is shown with, and what its save and cancel do.
TEST_F(AutomationSettingsModelTest, ACustomRuleOpensTheEditorAndOnlyItsSaveStoresIt) {
    std::vector<std::pair<Rule, bool>> made;
    // The result says whether the editor could be shown, and editorShown() reports it. The vector
    // is declared before the model, so it outlives the captured reference.
    auto model = pane([&made](AutomationSettingsModel&, const Rule& rule, bool isNew) {
        made.emplace_back(rule, isNew);
        return true;
    });
    QSignalSpy editing(model.get(), &AutomationSettingsModel::editingChanged);

    model->startCustomRule();
    ASSERT_TRUE(model->isEditing());
    EXPECT_TRUE(model->editingIsNew());
    EXPECT_TRUE(model->editorShown());
    ASSERT_EQ(made.size(), 1u);
    EXPECT_TRUE(made[0].second);
    // A custom rule starts without a name or conditions, but enabled.
    EXPECT_EQ(made[0].first.name, "");
    EXPECT_TRUE(made[0].first.enabled);
    EXPECT_TRUE(made[0].first.conditions.empty());
    EXPECT_FALSE(made[0].first.keepDisplayOn);

    model->cancelEditing();
    EXPECT_FALSE(model->isEditing());
    EXPECT_FALSE(model->editorShown());
    EXPECT_EQ(writes(), 0);

    model->startCustomRule();
    // This is a copy, so the model learns the new name only from saveEdited().
    Rule edited = *model->editing();
    edited.name = "Plugged in";
    model->saveEdited(edited);
    EXPECT_FALSE(model->isEditing());
    ASSERT_EQ(stored().rules.size(), 1u);
    EXPECT_EQ(stored().rules[0], edited);
    // Two starts, one cancel and one save give four signals.
    EXPECT_EQ(editing.size(), 4);
}

TEST_F(AutomationSettingsModelTest, EditingAListedRuleSavesItInItsPlace) {
    std::vector<bool> isNew;
    // A sheet that could not be shown: the pane is still editing, with only its way out.
    auto model = pane([&isNew](AutomationSettingsModel&, const Rule&, bool fresh) {
        isNew.push_back(fresh);
        return false;
    });
    model->addDockedAtDesk();
    model->addOfficeHours();
    model->addDockedAtDesk();
    // The middle one of three, so a save that appended the rule or moved it would show.
    const QString second = model->ruleRows().value(1).toMap().value("id").toString();
    model->editRule(second);
    ASSERT_TRUE(model->isEditing());
    EXPECT_FALSE(model->editingIsNew());
    EXPECT_EQ(isNew, std::vector<bool>{false});
    EXPECT_FALSE(model->editorShown());
    // The editing session goes on although the presenter returned false, so the rule can still be
    // saved.
    Rule edited = *model->editing();
    edited.name = "Working hours";
    model->saveEdited(edited);
    ASSERT_EQ(stored().rules.size(), 3u);
    EXPECT_EQ(stored().rules[1], edited);
    EXPECT_EQ(model->ruleRows().value(1).toMap().value("name"), "Working hours");
}

}  // namespace
}  // namespace beamwisp
