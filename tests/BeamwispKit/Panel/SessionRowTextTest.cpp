/*
 * Checks the texts of the row for the user's own session: the two visible lines, the label for
 * assistive technology and the timed flag. The end, the current time, the calendar and the locale
 * are all passed in, so the results do not hang on the machine's clock or settings. The spoken
 * duration is also tested alone, since its rounding has the most edge cases.
 */
#include "BeamwispKit/Panel/SessionRowText.hpp"

#include "support/TestDates.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>

namespace beamwisp {

// GoogleTest finds this by argument-dependent lookup, so it has to stand in the namespace of
// SessionRowText. Failures then show the fields as text.
void PrintTo(const SessionRowText& text, std::ostream* out) {
    *out << "{\"" << text.primary << "\", " << (text.secondary ? "\"" + *text.secondary + "\"" : "absent") << ", \""
         << text.accessibilityLabel << "\", " << (text.isTimed ? "timed" : "untimed") << "}";
}

}  // namespace beamwisp

using namespace beamwisp;
using beamwisp::test::calendarIn;
using beamwisp::test::utcDate;

namespace {

struct SessionRowCase {
    const char* name;
    const char* end;
    const char* locale;
    SessionRowText expected;
};

}  // namespace

TEST(SessionRowTextTest, TimedSessionShowsTimeLeftFirstAndEndTimeSecond) {
    // 2:25 PM on Friday 14 June in New York.
    const Date now = utcDate("2024-06-14T18:25:00Z");
    const Calendar newYork = calendarIn("America/New_York");
    // New York is four hours behind UTC in June, so 19:30 UTC reads as 3:30 PM. The space before
    // AM and PM is U+202F, and an ordinary space would not match. "Tomorrow" goes by the calendar
    // day: that end is only 18 h 35 min away. An end one minute in the past counts as zero seconds
    // left.
    const SessionRowCase cases[] = {
        {"later today",
         "2024-06-14T19:30:00Z",
         "en_US",
         {"1h 05m left", "Until 3:30\u202FPM today", "Your session, 1 hour 5 minutes left, until 3:30\u202FPM today",
          true}},
        {"tomorrow",
         "2024-06-15T13:00:00Z",
         "en_US",
         {"18h 35m left", "Until 9:00\u202FAM tomorrow",
          "Your session, 18 hours 35 minutes left, until 9:00\u202FAM tomorrow", true}},
        {"seconds left",
         "2024-06-14T18:25:30Z",
         "en_US",
         {"30s left", "Until 2:25\u202FPM today", "Your session, 30 seconds left, until 2:25\u202FPM today", true}},
        {"a passed end is still timed",
         "2024-06-14T18:24:00Z",
         "en_US",
         {"0s left", "Until 2:24\u202FPM today", "Your session, 0 seconds left, until 2:24\u202FPM today", true}},
        {"the locale sets only the clock",
         "2024-06-14T19:30:00Z",
         "de_DE",
         {"1h 05m left", "Until 15:30 today", "Your session, 1 hour 5 minutes left, until 15:30 today", true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SessionRowText::make(utcDate(c.end), now, newYork, Locale(c.locale)), c.expected);
    }
}

TEST(SessionRowTextTest, IndefiniteSession) {
    const SessionRowText expected{"Until you turn it off", std::nullopt, "Your session, until you turn it off", false};
    EXPECT_EQ(SessionRowText::make(std::nullopt, utcDate("2024-06-14T18:25:00Z"), calendarIn("UTC"), Locale("en_US")),
              expected);
}

namespace {

struct SpokenCase {
    const char* name;
    double seconds;
    const char* text;
};

}  // namespace

TEST(SessionRowTextTest, SpokenRemaining) {
    // Part seconds round up first, and from 60 seconds on, part minutes round up too. So 59.2
    // becomes 60 and reads as a minute, and 3601 becomes 61 minutes, or 1 hour 1 minute. A zero
    // part is left out, as in "1 hour". The infinite case splits as 2562047788015215 times 60 plus
    // 31 minutes.
    const SpokenCase cases[] = {
        {"negative reads as nothing", -5, "0 seconds"},
        {"nothing", 0, "0 seconds"},
        {"a started second counts whole", 0.4, "1 second"},
        {"one second", 1, "1 second"},
        {"plural", 2, "2 seconds"},
        {"last seconds form", 59, "59 seconds"},
        {"rounded up to a minute", 59.2, "1 minute"},
        {"one minute", 60, "1 minute"},
        {"minutes round up", 61, "2 minutes"},
        {"one hour", 3600, "1 hour"},
        {"hour and a started minute", 3601, "1 hour 1 minute"},
        {"hour and minutes", 3900, "1 hour 5 minutes"},
        {"not a number reads as nothing", std::numeric_limits<double>::quiet_NaN(), "0 seconds"},
        // Held at the largest 64-bit second count: 153722867280912931 minutes.
        {"no overflow at the top", std::numeric_limits<double>::infinity(), "2562047788015215 hours 31 minutes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SessionRowText::spokenRemaining(c.seconds), c.text);
    }
}
