/*
 * Checks which alert is planned for a session and when it fires, measured from a fixed present. A
 * manual session with an end gets a warning 300 seconds ahead of it; one without an end gets a
 * reminder some hours after its start, or after the anchor when there is one. The tests build a
 * holder and settings with small helpers and hand them to the fixture's plan, which adds the
 * present, the calendar and the locale. No result depends on the clock or on the time zone of the
 * machine.
 */
#include "BeamwispKit/Alerts/AlertPlanner.hpp"

#include "support/TestDates.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using namespace beamwisp;
using beamwisp::test::calendarIn;
using beamwisp::test::utcDate;

namespace {

// 10:00 in New York.
const Date kPlannerNow = utcDate("2024-06-14T14:00:00Z");

// Only the two switches and the interval vary between tests; the other settings are the same
// throughout, with no end action and no end hook.
AlertSettings alertSettings(bool endingSoon, bool reminder, int reminderHours = 4) {
    return AlertSettings(endingSoon, reminder, reminderHours, true, EndAction::none, EndHook::none, "", "");
}

Holder plannedHolder(HolderKind kind, Date start, std::optional<Date> expiry) {
    return Holder{std::string(kind == HolderKind::manual ? "manual" : "app:running:com.example"),
                  kind,
                  "Session",
                  start,
                  expiry,
                  false,
                  std::nullopt};
}

// Holds the wording too, so comparing with it checks title and body along with the time.
PlannedAlert stillAwake(Date fireDate) {
    return {SessionAlertKind::stillAwake, fireDate, "Still keeping your computer awake",
            "No end time is set. Keep it awake, or let it sleep as usual?"};
}

class AlertPlannerTest : public ::testing::Test {
protected:
    std::vector<PlannedAlert> plan(const std::optional<Holder>& manual, std::optional<Date> anchor,
                                   const AlertSettings& alertSettings) const {
        return AlertPlanner::plan(manual, anchor, alertSettings, kPlannerNow, calendar, locale);
    }

    // These two shape the time in the alert's text. New York is four hours behind UTC in June, so
    // a session ending at 15:00 UTC reads as 11:00 AM.
    Calendar calendar = calendarIn("America/New_York");
    Locale locale{"en_US"};
};

}  // namespace

// The session ends in 3,600 seconds, so the alert fires in 3,300, at 10:55, while its text names
// the end at 11:00. The character before AM is a narrow no-break space, which an ordinary blank
// would not match.
TEST_F(AlertPlannerTest, EndingSoonFiresFiveMinutesBeforeTheEnd) {
    const Holder timed = plannedHolder(HolderKind::manual, kPlannerNow.adding(-600), kPlannerNow.adding(3600));
    const std::vector<PlannedAlert> expected = {{SessionAlertKind::endingSoon, kPlannerNow.adding(3300),
                                                 "5 minutes of awake time left",
                                                 "Your computer can sleep after 11:00\u202FAM."}};
    EXPECT_EQ(plan(timed, std::nullopt, alertSettings(true, false)), expected);
}

// The time left must be more than 300 seconds: 301 gives an alert one second from now, 300 gives
// none. Reminders are switched on as well, so the empty results also show that a session with an
// end never falls back to a reminder.
TEST_F(AlertPlannerTest, EndingSoonNeedsMoreThanTheLeadLeft) {
    struct Row {
        const char* name;
        double secondsLeft;
        std::optional<double> firesIn;
    };
    const Row rows[] = {
        {"301 s left fires in one second", 301, 1},
        {"exactly 300 s left is too late", 300, std::nullopt},
        {"299.5 s left", 299.5, std::nullopt},
        {"already over", -10, std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto alerts = plan(plannedHolder(HolderKind::manual, kPlannerNow, kPlannerNow.adding(row.secondsLeft)),
                                 std::nullopt, alertSettings(true, true));
        if (!row.firesIn) {
            EXPECT_TRUE(alerts.empty());
            continue;
        }
        // Stops before the list is indexed when there is not exactly one alert.
        ASSERT_EQ(alerts.size(), 1u);
        EXPECT_EQ(alerts[0].kind, SessionAlertKind::endingSoon);
        EXPECT_EQ(alerts[0].fireDate, kPlannerNow.adding(*row.firesIn));
    }
}

// The time is the start or the anchor plus the interval, but at least 60 seconds from now. With an
// anchor ten minutes ago and four hours, 14,400 - 600 leaves 13,800 seconds, or 3 h 50 min. A
// start five hours ago would put the time an hour in the past, so it becomes 60 seconds.
TEST_F(AlertPlannerTest, ReminderFiresAnIntervalAfterTheAnchorButNotWithinAMinute) {
    struct Row {
        const char* name;
        double startedAgo;
        std::optional<double> anchorAgo;
        int hours;
        double firesIn;
    };
    const Row rows[] = {
        {"started three hours ago", 3 * 3600, std::nullopt, 4, 3600},
        {"started five hours ago: a minute from now", 5 * 3600, std::nullopt, 4, 60},
        {"interval just over", 4 * 3600 + 30, std::nullopt, 4, 60},
        {"anchor ten minutes ago", 5 * 3600, 600, 4, 3 * 3600 + 50 * 60},
        {"one-hour interval", 1800, std::nullopt, 1, 1800},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The wrapped date gives both branches a common type; a plain Date and nullopt have none.
        const std::optional<Date> anchor =
            row.anchorAgo ? std::optional(kPlannerNow.adding(-*row.anchorAgo)) : std::nullopt;
        const Holder open = plannedHolder(HolderKind::manual, kPlannerNow.adding(-row.startedAgo), std::nullopt);
        EXPECT_EQ(plan(open, anchor, alertSettings(true, true, row.hours)),
                  std::vector<PlannedAlert>{stillAwake(kPlannerNow.adding(row.firesIn))});
    }
}

// From the second row on, each row would give an alert if its named reason did not hold. The app
// holder without an end, for instance, started five hours ago and would be reminded if it were
// manual. With "ending soon" off, the reminder does not step in for a session that has an end.
TEST_F(AlertPlannerTest, NothingWhenTheSessionOrTheSettingsDoNotCallForIt) {
    struct Row {
        const char* name;
        std::optional<Holder> manual;
        AlertSettings settings;
    };
    const Row rows[] = {
        {"no manual session", std::nullopt, alertSettings(true, true)},
        {"an app holder without end", plannedHolder(HolderKind::app, kPlannerNow.adding(-5 * 3600), std::nullopt),
         alertSettings(true, true)},
        {"an app holder ending later", plannedHolder(HolderKind::app, kPlannerNow, kPlannerNow.adding(3600)),
         alertSettings(true, true)},
        {"ending soon switched off", plannedHolder(HolderKind::manual, kPlannerNow, kPlannerNow.adding(3600)),
         alertSettings(false, true)},
        {"no end, reminders off", plannedHolder(HolderKind::manual, kPlannerNow.adding(-5 * 3600), std::nullopt),
         alertSettings(true, false)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_TRUE(plan(row.manual, kPlannerNow.adding(-600), row.settings).empty());
    }
}
