/*
 * Exercises the header, the list of holders, the More section and the automation switch, all as
 * views of one keep-awake model. Static tables cover the looks and wording that depend on their
 * arguments alone. The other tests use the fixture: they change the session, the rules, the clock
 * or the power reading, let it settle(), and read the same view model again, which must have
 * followed. Actions taken on a view model are checked in the shared model or the defaults.
 */
#include "Beamwisp/Views/Panel/HolderListModel.hpp"
#include "Beamwisp/Views/Panel/MoreSectionModel.hpp"
#include "Beamwisp/Views/Panel/PanelHeaderModel.hpp"
#include "BeamwispKit/Preferences/BeamwispDefaults.hpp"
#include "support/Beamwisp/KeepAwakeModelFixture.hpp"

#include <gmock/gmock.h>

#include <QSignalSpy>

#include <string>
#include <vector>

namespace beamwisp {
namespace {

using Role = PanelHeaderSummary::SwitchRole;

// White at a given opacity, for the parts of the mark that carry no colour.
constexpr PaletteColor white(double opacity) { return PaletteColor{1, 1, 1, opacity}; }

TEST(PanelHeaderMarkTest, TheMarkAndTheSwitchByState) {
    struct Case {
        MenuBarIconState state;
        double beam;
        PaletteColor wisp;
        PaletteColor lamp;
    };
    // The lamp takes a colour in every state but idle, while the wisp does so only when awake.
    // That is what separates the user's own session from automatic reasons, where the lamp alone
    // is amber.
    const Case cases[] = {
        {MenuBarIconState::idle, 0.1, white(0.75), white(0.6)},
        {MenuBarIconState::awake, 0.8, BeamwispPalette::amber, BeamwispPalette::amber},
        {MenuBarIconState::automatic, 0.6, white(0.75), BeamwispPalette::amber},
        {MenuBarIconState::paused, 0.35, white(0.75), BeamwispPalette::ember},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.state.rawValue()));
        // The inner parentheses keep the commas of the braced value from being read as further
        // macro arguments.
        EXPECT_EQ(PanelHeaderModel::mark(c.state), (PanelHeaderModel::Mark{c.beam, c.wisp, c.lamp}));
    }

    // Dimming needs both the automatic-only role and normal contrast; either one missing gives
    // full opacity.
    struct Opacity {
        const char* name;
        Role role;
        bool increasedContrast;
        double opacity;
    };
    const Opacity opacities[] = {
        {"automatic reasons only", Role::offWhileAutomatic, false, 0.6},
        // Increased contrast never dims.
        {"automatic reasons only, increased contrast", Role::offWhileAutomatic, true, 1},
        {"session", Role::session, false, 1},
        {"nothing", Role::off, false, 1},
    };
    for (const auto& c : opacities) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PanelHeaderModel::switchOpacity(c.role, c.increasedContrast), c.opacity);
    }
}

// Starts the fixture before each test body, so the view models built there find a running model.
class PanelHeaderTest : public test::KeepAwakeModelFixture {
protected:
    PanelHeaderTest() { started(); }
};

// With only a rule holding, the switch is off and dimmed; on starts the default duration, off stops
// the session and leaves the rule.
TEST_F(PanelHeaderTest, TheSwitchIsTheUsersOwnSession) {
    PanelHeaderModel header(*model, clock, nullptr);
    EXPECT_FALSE(header.switchOn());
    // Off is not enough to dim the switch: while idle it stays at full strength, and only the rule
    // added below dims it.
    EXPECT_FALSE(header.switchDimmed());
    EXPECT_EQ(header.iconState(), "idle");
    addRule();
    EXPECT_EQ(header.iconState(), "automatic");
    EXPECT_TRUE(header.switchDimmed());
    EXPECT_EQ(header.switchOpacity(false), 0.6);

    header.setSwitchOn(true);
    settle();
    ASSERT_TRUE(model->manualHolder());
    // The switch carries no duration of its own, so the session must take the one in the settings.
    EXPECT_EQ(model->manualHolder()->duration, model->settings().defaultDuration);
    EXPECT_TRUE(header.switchOn());
    EXPECT_FALSE(header.switchDimmed());
    EXPECT_EQ(header.iconState(), "awake");

    header.setSwitchOn(false);
    settle();
    EXPECT_FALSE(model->manualHolder());
    EXPECT_THAT(lastEvent(), ::testing::StartsWith("Stopped: "));
    // The rule outlives the session, so keeping awake goes on for the automatic reason although
    // the switch is off.
    EXPECT_TRUE(model->hasAutomaticHolders());
    EXPECT_FALSE(header.switchOn());
}

// Only a turn to a safety pause pulses, and not under reduce motion; resuming does not.
TEST_F(PanelHeaderTest, TheMarkPulsesOnceWhenPausedForSafety) {
    PanelHeaderModel header(*model, clock, nullptr);
    QSignalSpy pulses(&header, &PanelHeaderModel::pulseChanged);
    // The reading is in place before the session starts, so the first state is awake and the later
    // drop from 50 to 12 is a real turn to paused.
    power.change(PowerReading{true, true, 50});
    model->start(AwakeDuration::indefinitely());
    settle();
    // Going from idle to awake is a change of state too, but not one that pulses.
    EXPECT_EQ(header.pulse(), 0);
    power.change(PowerReading{true, true, 12});
    settle();
    ASSERT_EQ(header.iconState(), "paused");
    EXPECT_EQ(header.pulse(), 1);
    EXPECT_EQ(pulses.count(), 1);
    // The number stays at 12 and only the second flag changes, which is enough to end the pause.
    // The counter keeps its value, since it counts pulses and does not mark the paused state.
    power.change(PowerReading{true, false, 12});
    settle();
    ASSERT_EQ(header.iconState(), "awake");
    EXPECT_EQ(header.pulse(), 1);

    header.setReduceMotion(true);
    // The earlier pause has ended, so this is a fresh turn to paused. Only reduce motion keeps the
    // counter at 1.
    power.change(PowerReading{true, true, 11});
    settle();
    ASSERT_EQ(header.iconState(), "paused");
    EXPECT_EQ(header.pulse(), 1);
}

// Stop Everything at 01:30 on the days the clocks change in New York pauses the automatic reasons
// until the next midnight there: 22.5 hours ahead in spring, 23.5 in autumn, never 24.
TEST_F(PanelHeaderTest, StopEverythingPausesUntilTheNextMidnightAcrossTheClockChange) {
    // This context supplies the zone. Its own instant is the same for all cases, so the differing
    // ends must come from the clock that each case sets.
    const FixedUserContext newYork(start(), TimeZone::named("America/New_York").value(), Locale("en_US"));
    struct Case {
        const char* name;
        const char* at;
        const char* until;
    };
    // The first 01:30 in autumn is 05:30 UTC, and the next midnight, an hour further from UTC, is
    // 05:00 UTC a day later: 23.5 hours. The ordinary evening is 19:00 there, five hours before
    // midnight.
    const Case cases[] = {
        {"spring forward", "2024-03-10T06:30:00Z", "2024-03-11T04:00:00Z"},
        {"fall back, first 01:30", "2024-11-03T05:30:00Z", "2024-11-04T05:00:00Z"},
        {"an ordinary evening", "2024-06-14T23:00:00Z", "2024-06-15T04:00:00Z"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clock.set(test::utcDate(c.at));
        // Lifts the pause left by the case before. The last case sets the clock back from November
        // to June, where that pause would still lie ahead.
        model->controller().resumeAutomatic(now());
        addRule();
        model->start(AwakeDuration::indefinitely());
        settle();
        HolderListModel list(*model, clock, newYork, nullptr);
        ASSERT_TRUE(list.stopEverythingShown());
        list.stopEverything();
        settle();
        EXPECT_EQ(model->automaticSuspendedUntil(), test::utcDate(c.until));
        EXPECT_FALSE(model->manualHolder());
        // With the session ended and the rule paused, nothing is left to stop, so the action goes
        // away together with the rows.
        EXPECT_FALSE(list.stopEverythingShown());
        EXPECT_TRUE(list.rows().isEmpty());
    }
}

// Rows in the state's order: the label with a capital first letter, the end time alone and the
// "Until" only for assistive technology; × ends that reason only.
TEST_F(PanelHeaderTest, TheHeldByListNamesEachReasonAndEndsOne) {
    model->start(AwakeDuration::minutes(30));
    settle();
    // Set on the controller directly to choose the label, in lower case here to show the capital
    // being added. The model needs the refresh() below to see it.
    model->controller().setHolder(
        Holder{"rule:wifi", HolderKind::rule, "office wi-fi", now(), std::nullopt, false, std::nullopt}, now());
    model->refresh();
    settle();
    HolderListModel list(*model, clock, user.context(), nullptr);
    const QVariantList rows = list.rows();
    ASSERT_EQ(rows.size(), 2);
    const QVariantMap manual = rows[0].toMap();
    const QVariantMap rule = rows[1].toMap();
    EXPECT_EQ(manual.value("id").toString(), "manual");
    // The space before AM is a narrow no-break space, so an ordinary space in the expected text
    // would not match.
    EXPECT_EQ(manual.value("time").toString(), QString::fromUtf8("9:30\u202FAM"));
    EXPECT_EQ(manual.value("accessibleValue").toString(), QString::fromUtf8("Until 9:30\u202FAM"));
    EXPECT_EQ(rule.value("label").toString(), "Office wi-fi");
    // A reason without an end time gives empty texts, for assistive technology as well, and not a
    // bare "Until".
    EXPECT_EQ(rule.value("time").toString(), "");
    EXPECT_EQ(rule.value("accessibleValue").toString(), "");
    EXPECT_TRUE(list.stopEverythingShown());

    list.remove("manual");
    settle();
    EXPECT_FALSE(model->manualHolder());
    EXPECT_THAT(lastEvent(), ::testing::StartsWith("Stopped: "));
    // The rows are asked for again, because the earlier list is a copy from before the removal.
    ASSERT_EQ(list.rows().size(), 1);
    EXPECT_EQ(list.rows()[0].toMap().value("id").toString(), "rule:wifi");
}

// The More section's title drops "Display" while a session runs, whose block then has the switch.
TEST_F(PanelHeaderTest, TheMoreSectionFollowsTheSessionAndWritesEndOnLock) {
    MoreSectionModel more(*model);
    EXPECT_EQ(more.title(), "Display, Lock & Other Apps");
    EXPECT_TRUE(more.displayRowShown());
    model->start(AwakeDuration::minutes(30));
    settle();
    // The same object gives the new title, so it follows the model and need not be built again
    // when a session starts.
    EXPECT_EQ(more.title(), "Lock & Other Apps");
    EXPECT_FALSE(more.displayRowShown());

    EXPECT_FALSE(more.endOnLock());
    more.setEndOnLock(true);
    // Checked in the stored defaults as well as through the section, to show that the setting is
    // written and not only held by the view model.
    EXPECT_TRUE(defaults->boolValue(BeamwispDefaults::endOnLock));
    EXPECT_TRUE(more.endOnLock());
}

TEST(AutomationSwitchTest, OnHoldTexts) {
    struct Case {
        long long count;
        const char* text;
    };
    // Zero gives no text at all, one takes the singular, and 1200 is written without a thousands
    // separator.
    const Case cases[] = {{0, ""},
                          {1, "1 automatic reason on hold"},
                          {3, "3 automatic reasons on hold"},
                          {1200, "1200 automatic reasons on hold"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        EXPECT_EQ(AutomationSwitchModel::onHoldText(c.count), QString::fromUtf8(c.text));
    }
}

// Manual shows how many automatic reasons wait, as soon as the model has them; Automatic none.
TEST_F(PanelHeaderTest, TheAutomationSwitchShowsWhatManualHolds) {
    AutomationSwitchModel mode(*model);
    addRule();
    EXPECT_TRUE(mode.automatic());
    // The rule is already there, but in automatic mode it is in force and not waiting, so nothing
    // is counted.
    EXPECT_EQ(mode.caption(), "");
    mode.setAutomatic(false);
    settle();
    EXPECT_FALSE(mode.automatic());
    EXPECT_EQ(mode.caption(), "1 automatic reason on hold");
    mode.setAutomatic(true);
    settle();
    EXPECT_EQ(mode.caption(), "");
}

}  // namespace
}  // namespace beamwisp
