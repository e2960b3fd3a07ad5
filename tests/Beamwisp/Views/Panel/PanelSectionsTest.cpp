/*
 * Drives the models behind the panel's sections with no window or QML item: each test builds one
 * over the fixture's shared keep-awake model and reads what the section would show. An action on a
 * row or chip goes into the shared model, and its result is checked both in the row's texts and in
 * the manual holder or the stored defaults. Since changes may land later than the call that asks
 * for them, the tests let settle() or pass() run before they read the outcome. Time comes from the
 * fixture's clock, so ends and labels can be compared exactly.
 */
#include "Beamwisp/Views/Panel/DisplayRowModel.hpp"
#include "Beamwisp/Views/Panel/DurationSectionModel.hpp"
#include "Beamwisp/Views/Panel/SafetyNoticeModel.hpp"
#include "Beamwisp/Views/Panel/SessionRowModel.hpp"
#include "BeamwispKit/Panel/PanelDefaults.hpp"
#include "BeamwispKit/Preferences/BeamwispDefaults.hpp"
#include "VorlanexUI/Symbols/VorlanexSymbols.hpp"
#include "support/Beamwisp/KeepAwakeModelFixture.hpp"
#include "support/Beamwisp/RecordingModelServices.hpp"

#include <string>
#include <utility>
#include <vector>

namespace beamwisp {
namespace {

// Keeps the order and gives an item without a title an empty string instead of skipping it, so one
// comparison checks the number, order and text of the items.
std::vector<std::string> titles(const QVariantList& items) {
    std::vector<std::string> found;
    for (const auto& item : items) found.push_back(item.toMap().value("title").toString().toStdString());
    return found;
}

class PanelSectionsTest : public test::KeepAwakeModelFixture {
protected:
    // Runs before each test body, because the test framework builds a new fixture for every test.
    PanelSectionsTest() { started(); }
    // Empty both when no manual session is held and when the held one has no end. A test that must
    // tell these apart asks manualHolder() itself.
    std::optional<Date> manualEnd() const {
        const auto manual = model->manualHolder();
        return manual ? manual->expiry : std::nullopt;
    }
};

TEST_F(PanelSectionsTest, AnUntimedSessionOffersStopInAndNoRedraw) {
    model->start(AwakeDuration::indefinitely());
    settle();
    SessionRowModel row(*model, clock);
    EXPECT_TRUE(row.running());
    EXPECT_FALSE(row.timed());
    EXPECT_EQ(row.primary(), "Until you turn it off");
    // -1 means that no redraw is due: this text does not depend on the time.
    EXPECT_EQ(row.nextRedraw(), -1);
    EXPECT_EQ(titles(row.stopInItems()), (std::vector<std::string>{"In 15 Minutes", "In 30 Minutes", "In 1 Hour"}));

    // The stored choices are read each time the menu is asked for.
    defaults->set(PanelDefaults::stopIn, PropertyListValue::Array{45, 120});
    // Whole hours are named as hours, so 120 reads "2 Hours" while 45 stays in minutes.
    EXPECT_EQ(titles(row.stopInItems()), (std::vector<std::string>{"In 45 Minutes", "In 2 Hours"}));
    // The argument is a number of minutes, not a place in the menu: 45 gives an end 2700 s from
    // now and turns the untimed session into a timed one.
    row.stopIn(45);
    settle();
    EXPECT_EQ(manualEnd(), now().adding(45 * 60));
    EXPECT_TRUE(row.timed());
}

TEST_F(PanelSectionsTest, ATimedSessionLengthensAndStops) {
    model->start(AwakeDuration::minutes(60));
    settle();
    SessionRowModel row(*model, clock);
    EXPECT_TRUE(row.timed());
    EXPECT_EQ(row.primary(), "1h 00m left");
    EXPECT_EQ(titles(row.extendChips()), (std::vector<std::string>{"+15m", "+1h"}));
    row.extend(15);
    settle();
    // The extension is added to the old end, not counted from now: 60 + 15 minutes puts the end
    // 4500 s ahead.
    EXPECT_EQ(manualEnd(), now().adding(75 * 60));
    EXPECT_EQ(row.primary(), "1h 15m left");

    row.stop();
    settle();
    EXPECT_FALSE(model->manualHolder());
    EXPECT_FALSE(row.running());
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test. The end time that follows in the text is left out of the comparison.
    EXPECT_EQ(lastEvent().rfind("Stopped: Session until ", 0), 0u) << lastEvent();
}

// The label is read again exactly when its remaining time changes its text: once per change, each
// a moment after the change, and never after the end.
TEST_F(PanelSectionsTest, TheRemainingTimeIsRedrawnOncePerChangeOfItsText) {
    model->start(AwakeDuration::minutes(3));
    settle();
    SessionRowModel row(*model, clock);
    // Seconds since the start, with the text shown at that moment.
    std::vector<std::pair<double, std::string>> redraws;
    const Date started = now();
    // Connected after the start has settled, so the start's own changes are not counted. The check
    // on running() drops the signals that come once the session is over.
    QObject::connect(&row, &SessionRowModel::changed, [&] {
        if (row.running()) redraws.emplace_back(now().secondsSince(started), row.primary().toStdString());
    });
    // Goes 20 s past the end of the 180 s session, so that the row is also seen to stop.
    pass(200);

    // 3m, 2m, 1m, then 59s down to 1s.
    // 2m, 1m, 59s down to 1s, and 0s at the end itself.
    ASSERT_EQ(redraws.size(), 2u + 59u + 1u);
    // The remaining time is rounded up. At 60.02 s there are 119.98 s left, which reads 2m; a
    // redraw at exactly 60 s would sit on the boundary itself.
    EXPECT_NEAR(redraws[0].first, 60.02, 1e-6);
    EXPECT_EQ(redraws[0].second, "2m left");
    EXPECT_NEAR(redraws[1].first, 120.02, 1e-6);
    EXPECT_EQ(redraws[1].second, "1m left");
    // A second earlier 59.98 s were left, rounded up to a full minute; now 58.98 s are left, and
    // the text changes from minutes to seconds.
    EXPECT_NEAR(redraws[2].first, 121.02, 1e-6);
    EXPECT_EQ(redraws[2].second, "59s left");
    // The session still counts as running 0.02 s past its end, otherwise the filter above would
    // have dropped this entry.
    EXPECT_NEAR(redraws.back().first, 180.02, 1e-6);
    EXPECT_EQ(redraws.back().second, "0s left");
    for (std::size_t i = 1; i < redraws.size(); ++i) EXPECT_NE(redraws[i].second, redraws[i - 1].second) << i;
    EXPECT_FALSE(row.running());
    EXPECT_EQ(row.nextRedraw(), -1);
}

TEST_F(PanelSectionsTest, ChipsStartSessionsAndShowTheRunningOne) {
    DurationSectionModel section(*model, clock, user.context());
    const QVariantList chips = section.chips();
    ASSERT_EQ(chips.size(), 7);
    EXPECT_EQ(titles(chips), (std::vector<std::string>{"15m", "30m", "1h", "2h", "4h", "8h", "∞"}));
    // The number in the help text counts from one, while pick() below counts from zero: the
    // seventh chip is index 6.
    EXPECT_EQ(chips[6].toMap().value("help").toString(), "Indefinitely (7)");
    for (const auto& chip : chips) EXPECT_FALSE(chip.toMap().value("selected").toBool());

    section.pick(2);
    settle();
    EXPECT_EQ(model->manualHolder()->duration, AwakeDuration::minutes(60));
    // The list fetched earlier is a snapshot, so the selection is read from a new one.
    EXPECT_TRUE(section.chips()[2].toMap().value("selected").toBool());
    section.pick(3);
    settle();
    EXPECT_FALSE(section.chips()[2].toMap().value("selected").toBool());
    EXPECT_TRUE(section.chips()[3].toMap().value("selected").toBool());
    // One past the last index, 6: the call is ignored and the two-hour session goes on.
    section.pick(7);
    settle();
    EXPECT_EQ(model->manualHolder()->duration, AwakeDuration::minutes(120));
}

// One focus: opening one editor closes the other, closing "Change Duration…" closes the editor,
// and starting a session from an editor closes it.
TEST_F(PanelSectionsTest, AtMostOneEditorIsOpen) {
    model->start(AwakeDuration::minutes(60));
    settle();
    DurationSectionModel section(*model, clock, user.context());
    EXPECT_FALSE(section.changeDurationOpen());
    section.setChangeDurationOpen(true);
    EXPECT_TRUE(section.changeDurationOpen());

    section.setEditorOpen("until", true);
    EXPECT_EQ(section.focus(), "until");
    section.setEditorOpen("custom", true);
    EXPECT_EQ(section.focus(), "custom");
    // Closing an editor that is not the open one must leave the other's focus alone.
    section.setEditorOpen("until", false);
    EXPECT_EQ(section.focus(), "custom");

    section.setChangeDurationOpen(false);
    EXPECT_EQ(section.focus(), "");
    EXPECT_FALSE(section.changeDurationOpen());

    // An editor opened from elsewhere shows "Change Duration…" open.
    model->setPanelFocus(PanelFocus::custom);
    EXPECT_TRUE(section.changeDurationOpen());
    // The typed number is taken as minutes.
    section.customEditor()->setText("90");
    section.customEditor()->submit();
    settle();
    EXPECT_EQ(model->manualHolder()->duration, AwakeDuration::minutes(90));
    EXPECT_EQ(section.focus(), "");
    EXPECT_FALSE(section.changeDurationOpen());

    // Each opening starts afresh.
    section.setEditorOpen("custom", true);
    section.customEditor()->setText("abc");
    section.setEditorOpen("until", true);
    section.untilEditor()->setHour(7);
    section.setEditorOpen("custom", true);
    EXPECT_EQ(section.customEditor()->text(), "");
    section.setEditorOpen("until", true);
    // The 7 set before the switch is gone: reopening puts the editor's own starting hour back.
    EXPECT_EQ(section.untilEditor()->hour(), 18);
    section.untilEditor()->start();
    settle();
    EXPECT_EQ(model->manualHolder()->expiry, test::utcDate("2024-06-14T18:00:00Z"));
    EXPECT_EQ(section.focus(), "");
}

TEST_F(PanelSectionsTest, TheDisplaySwitchChangesTheSessionOrTheSetting) {
    DisplayRowModel row(*model);
    ASSERT_TRUE(row.on());  // the registered setting
    EXPECT_EQ(row.help(), "Applies to the next session.");
    row.setOn(false);
    // The row shows the new state at once, before the change has settled, and must not flip back
    // afterwards.
    EXPECT_FALSE(row.on());
    settle();
    EXPECT_FALSE(row.on());
    // With no session running, the switch writes the stored setting.
    EXPECT_FALSE(defaults->boolValue(BeamwispDefaults::keepDisplayOn));
    EXPECT_FALSE(model->settings().keepDisplayOn);

    model->start(AwakeDuration::minutes(30));
    settle();
    EXPECT_EQ(row.help(), "Applies to this session.");
    // The new session took over the setting switched off above.
    EXPECT_FALSE(row.on());
    row.setOn(true);
    settle();
    EXPECT_TRUE(row.on());
    EXPECT_TRUE(model->controller().manual()->wantsDisplay);
    // During a session the switch changes that session's hold alone, so the stored setting stays
    // off for later ones.
    EXPECT_FALSE(defaults->boolValue(BeamwispDefaults::keepDisplayOn));
}

TEST_F(PanelSectionsTest, ASafetyPauseOffersResumeAnywayAndThenNamesTheOverridesEnd) {
    SafetyNoticeModel notice(*model, clock, user.context());
    model->start(AwakeDuration::indefinitely());
    settle();
    EXPECT_FALSE(notice.paused());
    EXPECT_FALSE(notice.overrideShown());

    power.change(test::unplugged(50));
    power.change(test::unplugged(10));
    settle();
    ASSERT_TRUE(notice.paused());
    EXPECT_EQ(notice.symbol(), "battery.25percent");
    // The expected text is built from the reason itself, so this checks the cause and the charge
    // of 10, not the wording.
    EXPECT_EQ(notice.explanation().toStdString(), SafetyReason::lowBattery(10).explanation());
    EXPECT_FALSE(notice.overrideShown());

    notice.resumeAnyway();
    settle();
    EXPECT_FALSE(notice.paused());
    EXPECT_TRUE(notice.overrideShown());
    // A narrow no-break space stands before AM; an ordinary space would not compare equal.
    EXPECT_EQ(notice.overrideText(), QString::fromUtf8("Safety pause skipped until 9:30\u202FAM"));
}

TEST_F(PanelSectionsTest, AHeatPauseShowsTheThermometer) {
    SafetyNoticeModel notice(*model, clock, user.context());
    model->start(AwakeDuration::indefinitely());
    thermal.change(ThermalLevel::critical);
    // Heat is given just over a minute before the pause is looked for, where the battery test
    // needs only settle().
    pass(60.05);
    ASSERT_TRUE(notice.paused());
    EXPECT_EQ(notice.symbol(), "thermometer.high");
    // No icon theme has one: the program draws its own.
    EXPECT_TRUE(vorlanex::VorlanexSymbols::source("thermometer.high").has_value());
    EXPECT_EQ(notice.explanation().toStdString(), SafetyReason::heat().explanation());
    // Resume Anyway without a pause only refreshes.
    thermal.change(ThermalLevel::nominal);
    pass(1);
}

}  // namespace
}  // namespace beamwisp
