/*
 * Checks the countdown text next to the menu bar icon and the delay until it must be redrawn. Each
 * test builds a state around one fixed moment and passes that same moment to MenuBarCountdown, so
 * no result depends on the real clock. The state usually lists an app holder before the manual
 * one, as the countdown must follow the manual session alone. Text and redraw are checked
 * together, because a delay is only useful when the text will change.
 */
#include "BeamwispKit/MenuBar/MenuBarCountdown.hpp"

#include "BeamwispKit/KeepAwake/KeepAwakeState.hpp"
#include "BeamwispKit/Sessions/AwakeFormat.hpp"
#include "support/TestDates.hpp"

#include <gtest/gtest.h>

using namespace beamwisp;

namespace {

const Date kCountdownNow = test::utcDate("2024-06-14T09:00:00Z");

// No value means no expiry, an indefinite session. The duration stays at one minute whatever the
// time left, so a right answer can only come from the expiry.
Holder manualHolder(std::optional<double> secondsLeft) {
    std::optional<Date> expiry;
    if (secondsLeft) expiry = kCountdownNow.adding(*secondsLeft);
    return Holder{"manual", HolderKind::manual,       "Session", kCountdownNow.adding(-60), expiry,
                  true,     AwakeDuration::minutes(1)};
}

Holder appHolder(std::optional<double> secondsLeft) {
    Holder holder{"app:running:com.example", HolderKind::app, "App", kCountdownNow, std::nullopt, false, std::nullopt};
    if (secondsLeft) holder.expiry = kCountdownNow.adding(*secondsLeft);
    return holder;
}

// The app holder comes first and ends in 5 seconds, so taking the first holder or the earliest
// expiry would give a wrong countdown.
KeepAwakeState awakeWithManual(std::optional<double> secondsLeft) {
    return KeepAwakeState::awake({appHolder(5), manualHolder(secondsLeft)}, true);
}

class MenuBarCountdownTest : public ::testing::Test {
protected:
    std::optional<std::string> text(const KeepAwakeState& state, bool enabled, CountdownStyle style) const {
        return MenuBarCountdown::text(state, enabled, style, kCountdownNow, calendar, locale);
    }
    std::optional<double> redraw(const KeepAwakeState& state, bool enabled, CountdownStyle style) const {
        return MenuBarCountdown::nextRedraw(state, enabled, style, kCountdownNow);
    }

    Calendar calendar = test::calendarIn("America/New_York");
    Locale locale{"en_US"};
};

}  // namespace

TEST_F(MenuBarCountdownTest, RemainingTextAndRedraw) {
    // Above a minute the delay runs to the next whole minute: 150 s left gives 30, and 7200 s,
    // already on a whole minute, gives a full 60. At a minute or less it runs to the next whole
    // second: 59.2 gives 0.2, and exactly 60 gives 1.
    const struct {
        const char* name;
        double secondsLeft;
        double redraw;
    } cases[] = {
        {"under a minute", 59.2, 0.2},
        {"exactly a minute", 60, 1},
        {"just over a minute", 61, 1},
        {"two and a half minutes", 150, 30},
        // The text changes 0.01 s from now, but the redraw never comes sooner than 0.05 s.
        {"just over two minutes", 120.01, 0.05},
        {"a few seconds", 3.5, 0.5},
        {"hours", 7200, 60},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto state = awakeWithManual(c.secondsLeft);
        // The countdown's words are AwakeFormat's; here they must be those of the manual session's time left.
        EXPECT_EQ(text(state, true, CountdownStyle::remaining), AwakeFormat::remaining(c.secondsLeft));
        const auto delay = redraw(state, true, CountdownStyle::remaining);
        // Stops here when there is no delay, as the next check dereferences it.
        ASSERT_TRUE(delay);
        // An expiry near 7e8 s since 2001 keeps about seven decimal places.
        EXPECT_NEAR(*delay, c.redraw, 1e-6);
    }
}

TEST_F(MenuBarCountdownTest, EndTimeShowsTheClockWithoutRedraws) {
    const auto state = awakeWithManual(41 * 60);  // ends 09:41 UTC, 5:41 AM in New York
    // An arrow, then the time with a narrow no-break space before AM. An end time stays the same
    // while the session runs, so no redraw is due.
    EXPECT_EQ(text(state, true, CountdownStyle::endTime), "\u21925:41\u202FAM");
    EXPECT_EQ(redraw(state, true, CountdownStyle::endTime), std::nullopt);
}

TEST_F(MenuBarCountdownTest, UsesTheFirstManualHolder) {
    const auto state = KeepAwakeState::awake({appHolder(30), manualHolder(600), manualHolder(30)}, true);
    EXPECT_EQ(text(state, true, CountdownStyle::remaining), AwakeFormat::remaining(600));
    // 600 s left gives 60; the later manual holder with 30 s left would give 1.
    EXPECT_NEAR(*redraw(state, true, CountdownStyle::remaining), 60, 1e-6);
}

TEST_F(MenuBarCountdownTest, NothingShownWithoutATimedManualSessionKeepingAwake) {
    // Each row takes away one condition for a countdown: the setting, a manual holder, an expiry,
    // or being awake.
    const struct {
        const char* name;
        KeepAwakeState state;
        bool enabled;
    } cases[] = {
        {"switched off", awakeWithManual(600), false},
        {"only automatic holders", KeepAwakeState::awake({appHolder(600)}, false), true},
        {"indefinite manual session", awakeWithManual(std::nullopt), true},
        {"paused", KeepAwakeState::paused(SafetyReason::heat(), {manualHolder(600)}), true},
        {"idle", KeepAwakeState::idle(), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto style : CountdownStyle::allCases()) {
            SCOPED_TRACE(style.rawValue());
            EXPECT_EQ(text(c.state, c.enabled, style), std::nullopt);
            EXPECT_EQ(redraw(c.state, c.enabled, style), std::nullopt);
        }
    }
}

TEST_F(MenuBarCountdownTest, PassedEndShowsNothingLeftAndNeedsNoRedraw) {
    // Zero already counts as passed: the text still follows AwakeFormat, but no delay is returned,
    // so redraws end with the session.
    for (const double secondsLeft : {0.0, -30.0}) {
        SCOPED_TRACE(secondsLeft);
        const auto state = awakeWithManual(secondsLeft);
        EXPECT_EQ(text(state, true, CountdownStyle::remaining), AwakeFormat::remaining(secondsLeft));
        EXPECT_EQ(redraw(state, true, CountdownStyle::remaining), std::nullopt);
    }
}
