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
const Date kNow = utcDate("2024-06-14T14:00:00Z");

AlertSettings settings(bool endingSoon, bool reminder, int reminderHours = 4) {
    return AlertSettings(endingSoon, reminder, reminderHours, true, EndAction::none, EndHook::none, "", "");
}

Holder holder(HolderKind kind, Date start, std::optional<Date> expiry) {
    return Holder{std::string(kind == HolderKind::manual ? "manual" : "app:running:com.example"),
                  kind,
                  "Session",
                  start,
                  expiry,
                  false,
                  std::nullopt};
}

PlannedAlert stillAwake(Date fireDate) {
    return {SessionAlertKind::stillAwake, fireDate, "Still keeping your computer awake",
            "No end time is set. Keep it awake, or let it sleep as usual?"};
}

class AlertPlannerTest : public ::testing::Test {
protected:
    std::vector<PlannedAlert> plan(const std::optional<Holder>& manual, std::optional<Date> anchor,
                                   const AlertSettings& alertSettings) const {
        return AlertPlanner::plan(manual, anchor, alertSettings, kNow, calendar, locale);
    }

    Calendar calendar = calendarIn("America/New_York");
    Locale locale{"en_US"};
};

}  // namespace

TEST_F(AlertPlannerTest, EndingSoonFiresFiveMinutesBeforeTheEnd) {
    const Holder timed = holder(HolderKind::manual, kNow.adding(-600), kNow.adding(3600));
    const std::vector<PlannedAlert> expected = {{SessionAlertKind::endingSoon, kNow.adding(3300),
                                                 "5 minutes of awake time left",
                                                 "Your computer can sleep after 11:00\u202FAM."}};
    EXPECT_EQ(plan(timed, std::nullopt, settings(true, false)), expected);
}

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
        const auto alerts =
            plan(holder(HolderKind::manual, kNow, kNow.adding(row.secondsLeft)), std::nullopt, settings(true, true));
        if (!row.firesIn) {
            EXPECT_TRUE(alerts.empty());
            continue;
        }
        ASSERT_EQ(alerts.size(), 1u);
        EXPECT_EQ(alerts[0].kind, SessionAlertKind::endingSoon);
        EXPECT_EQ(alerts[0].fireDate, kNow.adding(*row.firesIn));
    }
}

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
        const std::optional<Date> anchor = row.anchorAgo ? std::optional(kNow.adding(-*row.anchorAgo)) : std::nullopt;
        const Holder open = holder(HolderKind::manual, kNow.adding(-row.startedAgo), std::nullopt);
        EXPECT_EQ(plan(open, anchor, settings(true, true, row.hours)),
                  std::vector<PlannedAlert>{stillAwake(kNow.adding(row.firesIn))});
    }
}

TEST_F(AlertPlannerTest, NothingWhenTheSessionOrTheSettingsDoNotCallForIt) {
    struct Row {
        const char* name;
        std::optional<Holder> manual;
        AlertSettings settings;
    };
    const Row rows[] = {
        {"no manual session", std::nullopt, settings(true, true)},
        {"an app holder without end", holder(HolderKind::app, kNow.adding(-5 * 3600), std::nullopt),
         settings(true, true)},
        {"an app holder ending later", holder(HolderKind::app, kNow, kNow.adding(3600)), settings(true, true)},
        {"ending soon switched off", holder(HolderKind::manual, kNow, kNow.adding(3600)), settings(false, true)},
        {"no end, reminders off", holder(HolderKind::manual, kNow.adding(-5 * 3600), std::nullopt),
         settings(true, false)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_TRUE(plan(row.manual, kNow.adding(-600), row.settings).empty());
    }
}
