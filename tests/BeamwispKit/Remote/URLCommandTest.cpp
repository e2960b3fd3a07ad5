/*
 * Checks how a beamwisp URL is turned into a command, or into nothing when it can't be carried out
 * as written. parse() gets the current time and the calendar from its caller, because an until
 * time names a clock time that must be resolved to the next matching instant. Tables of URLs go
 * through one helper, by default at 17:00 in Berlin, and the daylight saving tests pass their own
 * times. The last test covers the command type itself.
 */
#include "BeamwispKit/Remote/URLCommand.hpp"

#include "support/TestDates.hpp"

#include <gtest/gtest.h>

#include <unordered_set>

using namespace beamwisp;
using beamwisp::test::calendarIn;
using beamwisp::test::utcDate;

namespace {

// 17:00 in Berlin (summer time).
const Date urlNow = utcDate("2025-06-14T15:00:00Z");
const Calendar urlBerlin = calendarIn("Europe/Berlin");

URLCommand urlStart(long long minutes, std::optional<bool> display = std::nullopt) {
    return URLCommand::start(AwakeDuration::minutes(minutes), display);
}

// Takes the expected end in UTC, so that a wrong offset in the local calculation can't hide in the
// expectation.
URLCommand startUntil(const char* utc) { return URLCommand::start(AwakeDuration::until(utcDate(utc)), std::nullopt); }

struct URLCase {
    const char* url;
    // Absent means that parse() must refuse the URL.
    std::optional<URLCommand> command;
};

void checkURLs(std::initializer_list<URLCase> cases, Date at = urlNow, const Calendar& calendar = urlBerlin) {
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(URLCommand::parse(c.url, at, calendar), c.command);
    }
}

}  // namespace

TEST(URLCommandTest, StartCommands) {
    // Hours and minutes are added, then rounded to whole minutes, and the total must lie from 1 to
    // 10080, one week. So hours=-1 with minutes=90 gives 30, 0.5 rounds up to 1 and 0.4 rounds to
    // 0 and is refused. Text that is no number counts as 0 in the sum, but a bad until or duration
    // refuses the whole URL, even with a usable minutes beside it. A good until wins over minutes,
    // and indefinitely counts by its presence, so "=0" still switches it on.
    checkURLs({
        {"beamwisp://start", URLCommand::start(std::nullopt, std::nullopt)},
        {"beamwisp://start?minutes=90&display=1", urlStart(90, true)},
        {"beamwisp://on?hours=1.5", urlStart(90)},
        {"beamwisp://activate?hours=1&minutes=30", urlStart(90)},
        {"beamwisp://start?hours=abc&minutes=30", urlStart(30)},
        {"beamwisp://start?hours=-1&minutes=90", urlStart(30)},
        {"beamwisp://start?minutes=0.5", urlStart(1)},
        {"beamwisp://start?minutes=1.5", urlStart(2)},
        {"beamwisp://start?minutes=10080", urlStart(10080)},
        {"beamwisp://start?minutes=%2B90", urlStart(90)},
        {"beamwisp://start?minutes=+90", urlStart(90)},
        {"beamwisp://start?minutes=1e2", urlStart(100)},
        {"beamwisp://start?minutes=0.4", std::nullopt},
        {"beamwisp://start?minutes=0", std::nullopt},
        {"beamwisp://start?minutes=abc", std::nullopt},
        {"beamwisp://start?minutes=10081", std::nullopt},
        {"beamwisp://start?hours=1e400", std::nullopt},
        // Infinity is a number, and no finite total; hexadecimal is no number and counts as 0.
        {"beamwisp://start?hours=inf&minutes=30", std::nullopt},
        {"beamwisp://start?hours=nan&minutes=30", std::nullopt},
        {"beamwisp://start?hours=0x1&minutes=30", urlStart(30)},
        // Leading white space is no number, so the total is 0.
        {"beamwisp://start?minutes=%2030", std::nullopt},
        {"beamwisp://start?hours=", std::nullopt},
        {"beamwisp://start?Minutes=30&minutes=45", urlStart(45)},
        {"beamwisp://start?MINUTES=45&minutes=30", urlStart(30)},
        {"beamwisp://start?until=18:00", startUntil("2025-06-14T16:00:00Z")},
        {"beamwisp://start?until=17:00", startUntil("2025-06-15T15:00:00Z")},
        {"beamwisp://start?until=6pm", startUntil("2025-06-14T16:00:00Z")},
        {"beamwisp://start?until=6%20PM", startUntil("2025-06-14T16:00:00Z")},
        {"beamwisp://start?until=noon&minutes=30", std::nullopt},
        {"beamwisp://start?until=18:00&minutes=30", startUntil("2025-06-14T16:00:00Z")},
        // No length or end reaches past a week, however large the number.
        {"beamwisp://start?minutes=9223372036854775807", std::nullopt},
        {"beamwisp://start?minutes=1e300", std::nullopt},
        {"beamwisp://start?hours=9.3e18", std::nullopt},
        {"beamwisp://start?until=9223372036854775807", std::nullopt},
        {"beamwisp://start?until=1e300", std::nullopt},
        {"beamwisp://start?until=99999:00", std::nullopt},
        {"beamwisp://start?duration=1h30", urlStart(90)},
        {"beamwisp://start?duration=1h30&indefinitely", urlStart(90)},
        {"beamwisp://start?duration=forever", std::nullopt},
        {"beamwisp://start?indefinitely=0", URLCommand::start(AwakeDuration::indefinitely(), std::nullopt)},
        {"beamwisp://start?indefinitely", URLCommand::start(AwakeDuration::indefinitely(), std::nullopt)},
        {"beamwisp://start?display=maybe", URLCommand::start(std::nullopt, std::nullopt)},
        {"beamwisp://start?display=", URLCommand::start(std::nullopt, std::nullopt)},
        {"beamwisp://start?display=YES", URLCommand::start(std::nullopt, true)},
        {"beamwisp://start?display=on", URLCommand::start(std::nullopt, true)},
        {"beamwisp://start?display=Off&minutes=5", urlStart(5, false)},
        {"beamwisp://start?colour=blue", URLCommand::start(std::nullopt, std::nullopt)},
    });
}

TEST(URLCommandTest, OtherVerbs) {
    // The verb is the host or, if that is empty, the path, so "///start/" works and "start/stop"
    // means start. Stop and toggle ignore a length. Extend is stricter than start: it needs a
    // whole number of minutes from -10080 to 10080 other than 0, so 1.5 is refused where start
    // would round it to 2. The values at the edge of 64 bits check that the range test doesn't
    // overflow. An unescaped space makes the URL invalid, and the scheme matches in either letter
    // case.
    checkURLs({
        {"BEAMWISP://STOP", URLCommand::stop()},
        {"beamwisp:stop", URLCommand::stop()},
        {"beamwisp://deactivate", URLCommand::stop()},
        {"beamwisp://off?minutes=abc", URLCommand::stop()},
        {"beamwisp:///start/", URLCommand::start(std::nullopt, std::nullopt)},
        {"beamwisp://start/stop", URLCommand::start(std::nullopt, std::nullopt)},
        {"beamwisp:///toggle/?display=off", URLCommand::toggle(false)},
        {"beamwisp://toggle?minutes=30", URLCommand::toggle(std::nullopt)},
        {"beamwisp://extend?minutes=-15", URLCommand::extend(-15)},
        {"beamwisp://adjust?minutes=+15", URLCommand::extend(15)},
        {"beamwisp://extend?minutes=10080", URLCommand::extend(10080)},
        {"beamwisp://extend?minutes=-10080", URLCommand::extend(-10080)},
        {"beamwisp://extend?display=1&minutes=5", URLCommand::extend(5)},
        {"beamwisp://extend", std::nullopt},
        {"beamwisp://extend?minutes=", std::nullopt},
        {"beamwisp://extend?minutes", std::nullopt},
        {"beamwisp://extend?minutes=0", std::nullopt},
        {"beamwisp://extend?minutes=1.5", std::nullopt},
        {"beamwisp://extend?minutes=10081", std::nullopt},
        {"beamwisp://extend?minutes=-10081", std::nullopt},
        {"beamwisp://extend?minutes=-9223372036854775808", std::nullopt},
        {"beamwisp://extend?minutes=9223372036854775807", std::nullopt},
        {"beamwisp://extend?minutes=9223372036854775808", std::nullopt},
        {"beamwisp://extend?minutes=%2015", std::nullopt},
        {"beamwisp://pause", std::nullopt},
        {"beamwisp://", std::nullopt},
        {"beamwisp:", std::nullopt},
        {"beamwisp://start now", std::nullopt},
        {"https://start", std::nullopt},
        {"start", std::nullopt},
        {"", std::nullopt},
    });
}

// The end is found by calendar date and clock time, not by adding 24 hours: from 16:00 UTC in
// March the next 17:00 is 15:00 UTC. In the gap, 02:30 becomes 03:30 summer time, which is 01:30
// UTC. In October 02:30 happens twice, at 00:30 and 01:30 UTC, and the first one is taken.
TEST(URLCommandTest, UntilAcrossDaylightSavingInBerlin) {
    // 17:00 on the day before the clocks go from 02:00 to 03:00: a calendar day is 23 hours, and
    // 02:30 moves forward by the gap.
    checkURLs({{"beamwisp://start?until=17:00", startUntil("2024-03-31T15:00:00Z")},
               {"beamwisp://start?until=02:30", startUntil("2024-03-31T01:30:00Z")},
               {"beamwisp://start?until=01:30", startUntil("2024-03-31T00:30:00Z")}},
              utcDate("2024-03-30T16:00:00Z"));
    // 17:00 on the day before the clocks go back from 03:00 to 02:00: a calendar day is 25 hours.
    checkURLs({{"beamwisp://start?until=17:00", startUntil("2024-10-27T16:00:00Z")},
               {"beamwisp://start?until=02:30", startUntil("2024-10-27T00:30:00Z")}},
              utcDate("2024-10-26T15:00:00Z"));
}

// Midnight itself is missing on that day, so 00:00 becomes 01:00 at UTC-2, which is 03:00 UTC, and
// 00:30 becomes 01:30. A search that looked for an exact 00:00 would miss this day and land on the
// next.
TEST(URLCommandTest, UntilWhereDaylightSavingBeganAtMidnight) {
    const Calendar saoPaulo = calendarIn("America/Sao_Paulo");
    // 17:00 on 3 November 2018; at midnight the clocks went to 01:00.
    checkURLs({{"beamwisp://start?until=00:00", startUntil("2018-11-04T03:00:00Z")},
               {"beamwisp://start?until=12am", startUntil("2018-11-04T03:00:00Z")},
               {"beamwisp://start?until=00:30", startUntil("2018-11-04T03:30:00Z")},
               {"beamwisp://start?until=17:00", startUntil("2018-11-04T19:00:00Z")}},
              utcDate("2018-11-03T20:00:00Z"), saoPaulo);
    // The next midnight after the gap is a real one.
    checkURLs({{"beamwisp://start?until=00:00", startUntil("2018-11-05T02:00:00Z")}}, utcDate("2018-11-04T12:00:00Z"),
              saoPaulo);
}

TEST(URLCommandTest, CommandsCompareAndHashByCaseAndPayload) {
    EXPECT_EQ(URLCommand::scheme, "beamwisp");
    EXPECT_EQ(URLCommand::extend(-15).minutes(), -15);
    // An accessor for a value that the command doesn't carry gives nothing, not 0.
    EXPECT_EQ(URLCommand::toggle(true).minutes(), std::nullopt);
    EXPECT_EQ(URLCommand::toggle(true).display(), true);
    EXPECT_EQ(urlStart(5).duration(), AwakeDuration::minutes(5));
    // A display choice left out is different from one that is off, so the two must not be merged.
    EXPECT_NE(URLCommand::toggle(std::nullopt), URLCommand::toggle(false));
    EXPECT_NE(URLCommand::start(std::nullopt, std::nullopt), URLCommand::toggle(std::nullopt));
    // Nine entries with stop and the plain 5-minute start given twice leave seven. The sign of the
    // minutes and the display choice each make a command of its own.
    const std::unordered_set<URLCommand> commands = {URLCommand::stop(),
                                                     URLCommand::toggle(std::nullopt),
                                                     URLCommand::toggle(true),
                                                     URLCommand::extend(1),
                                                     URLCommand::extend(-1),
                                                     urlStart(5),
                                                     urlStart(5, true),
                                                     URLCommand::stop(),
                                                     urlStart(5)};
    EXPECT_EQ(commands.size(), 7u);
}
