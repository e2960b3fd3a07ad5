/*
 * Pins down which events count as sleep traps and how each trap is identified, compared and put
 * into words. SleepTrap::evaluate turns raw schedule dictionaries, a logout delay and a laptop
 * flag into a list of traps, and the tests compare that list with traps built by the factory
 * functions. Those same factories feed the tests of ids, symbols, equality and texts, so these do
 * not depend on evaluate. Now, time zone and locale are passed in as fixed values, because the
 * wording changes with them.
 */
#include "BeamwispKit/AwakeReport/SleepTrap.hpp"

#include "support/TestDates.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <unordered_set>
#include <vector>

using namespace beamwisp;
using beamwisp::test::calendarIn;
using beamwisp::test::utcDate;

namespace beamwisp {

// Failure messages name the trap by its id.
static void PrintTo(const SleepTrap& trap, std::ostream* out) { *out << trap.id(); }

}  // namespace beamwisp

namespace {

using Dictionary = PropertyListValue::Dictionary;

// The shared now of the tests for evaluate, equality and weekday phrases; the larger text table
// carries its own now in each row.
const Date kTrapNow = utcDate("2024-06-14T12:00:00Z");

// The time is a general property list value and not a Date, so that a row can also pass a number
// and show that it is skipped.
Dictionary trapEvent(const char* kind, PropertyListValue time) {
    return {{"eventtype", kind}, {"time", std::move(time)}};
}

struct EvaluateCase {
    const char* name;
    std::vector<Dictionary> scheduled;
    // An absent schedule and an empty one are separate cases. A bare {} in a row gives an absent
    // one here, so the empty one has to be written as Dictionary{}.
    std::optional<Dictionary> repeating;
    std::optional<long long> autoLogoutSeconds;
    bool isLaptop;
    // Compared as a list, so the order counts: the one-time event, the repeating event, the
    // automatic logout, then the lid.
    std::vector<SleepTrap> traps;
};

}  // namespace

TEST(SleepTrapTest, Evaluate) {
    const Date inHalfAnHour = kTrapNow.adding(1800);
    const Date inTwoHours = kTrapNow.adding(7200);
    // 86,400 seconds is the last instant that still counts. The window leaves out now itself and
    // includes its far end, so the row at 25 hours (90,000 seconds) falls outside.
    const Date inADay = kTrapNow.adding(86'400);
    // Events that are no trap are dropped before the earliest is chosen: with three wake-like
    // events in half an hour and SHUTDOWN in two hours, SHUTDOWN is the result. Choosing the
    // earliest first would land on a wake event and lose the trap. Repeating times are minutes
    // after midnight, so 1410 is 23:30. A faulty time drops a repeating event, while faulty
    // weekdays merely read as 0.
    const EvaluateCase cases[] = {
        {"nothing", {}, std::nullopt, std::nullopt, false, {}},
        {"only the earliest one-time event counts",
         {trapEvent("shutdown", inTwoHours), trapEvent("sleep", inHalfAnHour)},
         std::nullopt,
         std::nullopt,
         false,
         {SleepTrap::scheduled("sleep", inHalfAnHour)}},
        {"more than a day ahead is too far", {trapEvent("restart", kTrapNow.adding(25 * 3600))}, {}, {}, false, {}},
        {"exactly a day ahead counts",
         {trapEvent("restart", inADay)},
         std::nullopt,
         std::nullopt,
         false,
         {SleepTrap::scheduled("restart", inADay)}},
        {"exactly now does not count", {trapEvent("sleep", kTrapNow)}, std::nullopt, std::nullopt, false, {}},
        {"the past does not count", {trapEvent("sleep", kTrapNow.adding(-60))}, std::nullopt, std::nullopt, false, {}},
        {"the first of two at the same instant wins",
         {trapEvent("restart", inTwoHours), trapEvent("sleep", inTwoHours)},
         std::nullopt,
         std::nullopt,
         false,
         {SleepTrap::scheduled("restart", inTwoHours)}},
        {"the kind is matched in any case and kept as given",
         {trapEvent("Sleep", inHalfAnHour)},
         std::nullopt,
         std::nullopt,
         false,
         {SleepTrap::scheduled("Sleep", inHalfAnHour)}},
        {"a later sleep-like event behind wake events",
         {trapEvent("wake", inHalfAnHour), trapEvent("wakepoweron", inHalfAnHour), trapEvent("poweron", inHalfAnHour),
          trapEvent("SHUTDOWN", inTwoHours)},
         std::nullopt,
         std::nullopt,
         false,
         {SleepTrap::scheduled("SHUTDOWN", inTwoHours)}},
        {"a time given as a number is skipped",
         {trapEvent("sleep", inHalfAnHour.secondsSinceReferenceDate)},
         std::nullopt,
         std::nullopt,
         false,
         {}},
        {"a kind that is no text is skipped",
         {{{"eventtype", 1}, {"time", inHalfAnHour}}, {{"time", inHalfAnHour}}},
         std::nullopt,
         std::nullopt,
         false,
         {}},
        {"a repeating power-off without weekdays",
         {},
         Dictionary{{"eventtype", "shutdown"}, {"time", 1410}},
         std::nullopt,
         false,
         {SleepTrap::repeating("shutdown", 1410, 0)}},
        {"a repeating sleep with weekdays and a time as a double",
         {},
         Dictionary{{"eventtype", "Sleep"}, {"time", 1410.0}, {"weekdays", 42}},
         std::nullopt,
         false,
         {SleepTrap::repeating("Sleep", 1410, 42)}},
        {"weekdays as text read as none",
         {},
         Dictionary{{"eventtype", "restart"}, {"time", 60}, {"weekdays", "42"}},
         std::nullopt,
         false,
         {SleepTrap::repeating("restart", 60, 0)}},
        {"a repeating wake is no trap",
         {},
         Dictionary{{"eventtype", "wakepoweron"}, {"time", 420}},
         std::nullopt,
         false,
         {}},
        {"a repeating event without a numeric time is no trap",
         {},
         Dictionary{{"eventtype", "shutdown"}, {"time", "1410"}},
         std::nullopt,
         false,
         {}},
        {"an empty repeating schedule is no trap", {}, Dictionary{}, std::nullopt, false, {}},
        {"no logout delay", {}, std::nullopt, 0, false, {}},
        {"a negative logout delay", {}, std::nullopt, -60, false, {}},
        {"a logout delay", {}, std::nullopt, 30, false, {SleepTrap::autoLogout(30)}},
        {"a laptop", {}, std::nullopt, std::nullopt, true, {SleepTrap::lidClosed()}},
        {"all in their order",
         {trapEvent("sleep", inHalfAnHour)},
         Dictionary{{"eventtype", "shutdown"}, {"time", 1410}, {"weekdays", 96}},
         3600,
         true,
         {SleepTrap::scheduled("sleep", inHalfAnHour), SleepTrap::repeating("shutdown", 1410, 96),
          SleepTrap::autoLogout(3600), SleepTrap::lidClosed()}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A mismatch prints the traps through PrintTo, which gtest finds because it sits in the
        // namespace of SleepTrap. The id of a logout leaves out its delay, so two lists that
        // differ in that delay alone print the same.
        EXPECT_EQ(SleepTrap::evaluate(c.scheduled, c.repeating, c.autoLogoutSeconds, c.isLaptop, kTrapNow), c.traps);
    }
}

TEST(SleepTrapTest, SleepLikeKinds) {
    // Letter case does not matter, which is why evaluate can keep the kind just as it was given.
    for (const char* kind : {"sleep", "shutdown", "restart", "Sleep", "SHUTDOWN", "ReStart"}) {
        EXPECT_TRUE(SleepTrap::isSleepLike(kind)) << kind;
    }
    // The whole text has to match: a space inside, as in "shut down", or at the end, as in "sleep
    // ", is enough to fail.
    for (const char* kind : {"wake", "poweron", "wakepoweron", "shut down", "sleep ", ""}) {
        EXPECT_FALSE(SleepTrap::isSleepLike(kind)) << kind;
    }
}

namespace {

struct IDCase {
    const char* name;
    SleepTrap trap;
    const char* id;
    const char* symbol;
};

}  // namespace

TEST(SleepTrapTest, IdsAndSymbols) {
    // A scheduled id joins the kind as given and the seconds since the Unix epoch, written as a
    // decimal number. The minus sign of a negative time follows the separator, hence the two
    // hyphens in restart--5.0. A repeating id joins the kind, the minute and the weekday number
    // instead.
    const IDCase cases[] = {
        {"a whole second ends in .0", SleepTrap::scheduled("sleep", Date::fromUnix(1'700'000'000)),
         "scheduled-sleep-1700000000.0", "calendar.badge.clock"},
        {"a fraction", SleepTrap::scheduled("Sleep", Date::fromUnix(1'700'000'000.5)), "scheduled-Sleep-1700000000.5",
         "calendar.badge.clock"},
        {"the epoch", SleepTrap::scheduled("restart", Date::fromUnix(0)), "scheduled-restart-0.0",
         "calendar.badge.clock"},
        {"before the epoch", SleepTrap::scheduled("restart", Date::fromUnix(-5)), "scheduled-restart--5.0",
         "calendar.badge.clock"},
        // 2^-17 seconds after the epoch survives the trip through the reference date exactly.
        {"tiny numbers take an exponent", SleepTrap::scheduled("sleep", Date::fromUnix(0x1p-17)),
         "scheduled-sleep-7.62939453125e-06", "calendar.badge.clock"},
        {"huge numbers take an exponent", SleepTrap::scheduled("sleep", Date::fromUnix(0x1p54)),
         "scheduled-sleep-1.8014398509481984e+16", "calendar.badge.clock"},
        {"repeating", SleepTrap::repeating("shutdown", 1410, 96), "repeating-shutdown-1410-96", "calendar.badge.clock"},
        {"automatic logout", SleepTrap::autoLogout(30), "autoLogout", "person.crop.circle.badge.clock"},
        {"the delay is not part of the id", SleepTrap::autoLogout(3600), "autoLogout",
         "person.crop.circle.badge.clock"},
        {"lid", SleepTrap::lidClosed(), "lid", "laptopcomputer"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.trap.id(), c.id);
        EXPECT_EQ(c.trap.symbol(), c.symbol);
    }
}

TEST(SleepTrapTest, EqualityCoversCaseAndPayload) {
    // These two share the id autoLogout and still differ, so comparing ids cannot stand in for
    // comparing traps.
    EXPECT_NE(SleepTrap::autoLogout(30), SleepTrap::autoLogout(3600));
    // The kinds compare by exact text here, although isSleepLike and the wording ignore case.
    EXPECT_NE(SleepTrap::scheduled("sleep", kTrapNow), SleepTrap::scheduled("Sleep", kTrapNow));
    EXPECT_NE(SleepTrap::repeating("sleep", 60, 0), SleepTrap::repeating("sleep", 60, 1));
    // A payload of zero does not make a logout equal to a trap without a payload.
    EXPECT_NE(SleepTrap::autoLogout(0), SleepTrap::lidClosed());
    // The hash has to agree with equality for this to work: of the four traps given, the second
    // autoLogout(30) is dropped and the one with another delay stays.
    const std::unordered_set<SleepTrap> traps{SleepTrap::autoLogout(30), SleepTrap::autoLogout(3600),
                                              SleepTrap::autoLogout(30), SleepTrap::lidClosed()};
    EXPECT_EQ(traps.size(), 3u);
}

namespace {

struct TrapTextCase {
    const char* name;
    SleepTrap trap;
    // Parsed as a UTC instant for each row, since today and tomorrow in the text depend on it.
    const char* now;
    const char* zone;
    const char* locale;
    std::string text;
};

}  // namespace

TEST(SleepTrapTest, TextsInTwentyFourHourAndUSEnglish) {
    // 12:30 UTC in June reads as 13:30 in London and 8:30 in New York.
    const Date halfPastNoon = utcDate("2024-06-14T12:30:00Z");
    // 06:00 UTC is 07:00 in London and 2:00 in New York, which is already the next day in both, so
    // both texts say tomorrow.
    const Date tomorrowSix = utcDate("2024-06-15T06:00:00Z");
    const char* now = "2024-06-14T12:00:00Z";
    // The en_US times hold U+202F, a narrow no-break space, before AM and PM; an ordinary space
    // there would fail the comparison. Logout delays are cut to whole minutes but never read as
    // less than one: 30 seconds gives 1 minute, 119 also gives 1, and 5400 is 90 minutes, written
    // as 1 hour 30 minutes. Minute 1500 lies past the 1440 of a day and is written by plain
    // division, 25 hours and 0 minutes.
    const TrapTextCase cases[] = {
        {"a sleep today", SleepTrap::scheduled("sleep", halfPastNoon), now, "Europe/London", "en_GB",
         "Scheduled to sleep at 13:30 today."},
        {"a sleep today, US", SleepTrap::scheduled("sleep", halfPastNoon), now, "America/New_York", "en_US",
         "Scheduled to sleep at 8:30\u202FAM today."},
        {"the verb is found in any case", SleepTrap::scheduled("Sleep", halfPastNoon), now, "Europe/London", "en_GB",
         "Scheduled to sleep at 13:30 today."},
        {"a shut-down tomorrow", SleepTrap::scheduled("Shutdown", tomorrowSix), now, "Europe/London", "en_GB",
         "Scheduled to shut down at 07:00 tomorrow."},
        {"a shut-down tomorrow, US", SleepTrap::scheduled("shutdown", tomorrowSix), now, "America/New_York", "en_US",
         "Scheduled to shut down at 2:00\u202FAM tomorrow."},
        {"a restart", SleepTrap::scheduled("RESTART", halfPastNoon), now, "Europe/London", "en_GB",
         "Scheduled to restart at 13:30 today."},
        {"any other kind reads as sleep", SleepTrap::scheduled("wake", halfPastNoon), now, "Europe/London", "en_GB",
         "Scheduled to sleep at 13:30 today."},
        {"a repeating shut-down", SleepTrap::repeating("shutdown", 1410, 96), now, "Europe/London", "en_GB",
         "Set to shut down on weekends at 23:30."},
        {"a repeating shut-down, US", SleepTrap::repeating("shutdown", 1410, 96), now, "America/New_York", "en_US",
         "Set to shut down on weekends at 11:30\u202FPM."},
        {"a repeating restart at midnight", SleepTrap::repeating("restart", 0, 31), now, "Europe/London", "en_GB",
         "Set to restart on weekdays at 00:00."},
        {"a repeating restart at midnight, US", SleepTrap::repeating("restart", 0, 31), now, "America/New_York",
         "en_US", "Set to restart on weekdays at 12:00\u202FAM."},
        // The time of day is placed on today's date: on the day the clocks skip 02:30 it reads as the
        // calendar moves it, and on the next day as it is.
        {"a time the clocks skip today", SleepTrap::repeating("sleep", 150, 0), "2024-03-10T15:00:00Z",
         "America/New_York", "en_GB", "Set to sleep every day at 03:30."},
        {"the same time the day after", SleepTrap::repeating("sleep", 150, 0), "2024-03-11T15:00:00Z",
         "America/New_York", "en_GB", "Set to sleep every day at 02:30."},
        {"a minute past the day has no date and is written out", SleepTrap::repeating("sleep", 1500, 0), now,
         "Europe/London", "en_GB", "Set to sleep every day at 25:00."},
        {"logout within a minute", SleepTrap::autoLogout(30), now, "Europe/London", "en_GB",
         "Logs out after 1 minute of inactivity."},
        {"logout minutes are truncated", SleepTrap::autoLogout(119), now, "Europe/London", "en_GB",
         "Logs out after 1 minute of inactivity."},
        {"logout after two minutes", SleepTrap::autoLogout(120), now, "Europe/London", "en_GB",
         "Logs out after 2 minutes of inactivity."},
        {"logout after an hour", SleepTrap::autoLogout(3600), now, "America/New_York", "en_US",
         "Logs out after 1 hour of inactivity."},
        {"logout after an hour and a half", SleepTrap::autoLogout(5400), now, "Europe/London", "en_GB",
         "Logs out after 1 hour 30 minutes of inactivity."},
        {"lid", SleepTrap::lidClosed(), now, "America/New_York", "en_US",
         "Closing the lid sleeps this computer unless it has power and an external display."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The zone decides the clock time and the day, and the locale decides between the 24-hour
        // form and AM or PM.
        EXPECT_EQ(c.trap.text(utcDate(c.now), calendarIn(c.zone), Locale(c.locale)), c.text);
    }
}

namespace {

struct WeekdayCase {
    const char* name;
    // A bit mask that starts with Monday as 1 and ends with Sunday as 64. For example, 42 is 2 + 8
    // + 32, which is Tuesday, Thursday and Saturday.
    long long weekdays;
    const char* phrase;
};

}  // namespace

TEST(SleepTrapTest, WeekdayPhrases) {
    // Bits above Sunday's are ignored: 128 + 31 reads as 31, and 128 alone reads as 0, which means
    // every day just as 127 does. Days are listed from Monday on, so 113 (1 + 16 + 32 + 64) starts
    // with Mon although the run of days begins on Friday.
    const WeekdayCase cases[] = {
        {"none", 0, "every day"},
        {"all seven", 127, "every day"},
        {"Monday to Friday", 31, "on weekdays"},
        {"Saturday and Sunday", 96, "on weekends"},
        {"Tuesday, Thursday and Saturday", 42, "on Tue, Thu, Sat"},
        {"Monday alone", 1, "on Mon"},
        {"Sunday alone", 64, "on Sun"},
        {"Friday to Monday", 113, "on Mon, Fri, Sat, Sun"},
        {"weekdays with a higher bit", 128 + 31, "on weekdays"},
        {"only a higher bit", 128, "every day"},
        {"every bit", -1, "every day"},
    };
    const Calendar london = calendarIn("Europe/London");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Kind, minute and zone stay the same across the rows, so a failure points at the weekday
        // phrase.
        EXPECT_EQ(SleepTrap::repeating("sleep", 1410, c.weekdays).text(kTrapNow, london, Locale("en_GB")),
                  std::string("Set to sleep ") + c.phrase + " at 23:30.");
    }
}
