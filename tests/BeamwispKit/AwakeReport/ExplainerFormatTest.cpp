/*
 * Checks two text helpers for the awake report: age() turns a start date into a rounded-down
 * duration, and typeLabel() turns an assertion type into a short description. Both have to cope
 * with odd input, such as future or non-finite dates and unknown types.
 */
#include "BeamwispKit/AwakeReport/ExplainerFormat.hpp"

#include "support/TestDates.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <optional>
#include <string>

using namespace beamwisp;
using beamwisp::test::utcDate;

namespace {

struct AgeCase {
    const char* name;
    // Negative for a start that lies in the future.
    double secondsAgo;
    const char* text;
};

}  // namespace

TEST(ExplainerFormatTest, AgeTruncatesToTheWholeUnit) {
    const Date now = utcDate("2024-06-14T12:00:00Z");
    // 125 * 60 + 59 seconds is 125 whole minutes, giving "2h 05m" with padded minutes. Hours run
    // up to 47h 59m; from 2880 minutes on days are shown, and 4319 / 1440 cuts down to 2.
    const AgeCase cases[] = {
        {"this moment", 0, "just now"},
        {"59 seconds", 59.9, "just now"},
        {"a start in the future", -3600, "just now"},
        {"one minute", 60, "for 1 min"},
        {"59 minutes", 3599, "for 59 min"},
        {"one hour", 3600, "for 1h 00m"},
        {"125 minutes", 125 * 60 + 59, "for 2h 05m"},
        {"2879 minutes", 2879 * 60, "for 47h 59m"},
        {"2880 minutes", 2880 * 60, "for 2 days"},
        {"4319 minutes", 4319 * 60, "for 2 days"},
        {"three days", 4320 * 60, "for 3 days"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ExplainerFormat::age(now.adding(-c.secondsAgo), now), c.text);
    }
}

TEST(ExplainerFormatTest, AgeWithoutAStartIsNone) {
    EXPECT_EQ(ExplainerFormat::age(std::nullopt, utcDate("2024-06-14T12:00:00Z")), std::nullopt);
}

TEST(ExplainerFormatTest, AgeOfAStartThatIsNoNumberIsJustNow) {
    // A malformed start must not turn into minutes: the conversion would be undefined.
    EXPECT_EQ(ExplainerFormat::age(Date{NAN}, utcDate("2024-06-14T12:00:00Z")), "just now");
    // An infinite age is capped at LLONG_MAX minutes, and dividing by 1440 minutes a day gives the
    // expected count.
    EXPECT_EQ(ExplainerFormat::age(Date{-INFINITY}, utcDate("2024-06-14T12:00:00Z")),
              "for " + std::to_string(LLONG_MAX / 1440) + " days");
}

namespace {

struct LabelCase {
    const char* type;
    const char* label;
};

}  // namespace

TEST(ExplainerFormatTest, TypeLabels) {
    // Types match with case: "preventsystemsleep" misses the "all sleep" label and gets the
    // idle-sleep default, as the empty type does.
    const LabelCase cases[] = {
        {"PreventUserIdleDisplaySleep", "Keeps the display on"},
        {"NoDisplaySleepAssertion", "Keeps the display on"},
        {"PreventSystemSleep", "Prevents all sleep"},
        {"PreventUserIdleSystemSleep", "Prevents idle sleep"},
        {"NoIdleSleepAssertion", "Prevents idle sleep"},
        {"preventsystemsleep", "Prevents idle sleep"},
        {"", "Prevents idle sleep"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(ExplainerFormat::typeLabel(c.type), c.label);
    }
}
