#include "BeamwispKit/Scheduling/UsageLimitParser.hpp"

#include "support/TestDates.hpp"

#include <gtest/gtest.h>

#include <optional>

using namespace beamwisp;
using beamwisp::test::calendarIn;
using beamwisp::test::utcDate;

namespace {

struct ResetCase {
    const char* name;
    const char* message;
    const char* reset;  // nullptr: no reset time
};

void expectResets(const ResetCase& c, Date now, const Calendar& calendar) {
    SCOPED_TRACE(c.name);
    const std::optional<Date> expected = c.reset ? std::optional(utcDate(c.reset)) : std::nullopt;
    EXPECT_EQ(UsageLimitParser::resetDate(c.message, now, calendar), expected);
}

}  // namespace

// New York, 10:00 on 14 June 2024 (EDT, UTC-4).
TEST(UsageLimitParserTest, ReadsTheClockTimeAfterTheResetPhrase) {
    const Calendar newYork = calendarIn("America/New_York");
    const Date now = utcDate("2024-06-14T14:00:00Z");
    const ResetCase cases[] = {
        {"pm later today", "Usage limit reached. Resets 3pm", "2024-06-14T19:00:00Z"},
        {"am already past is tomorrow", "limit reached, resets at 9am", "2024-06-15T13:00:00Z"},
        {"a time equal to now is tomorrow", "limit hit, resetting at 10:00", "2024-06-15T14:00:00Z"},
        {"12am is midnight", "Limit reached, resets 12am", "2024-06-15T04:00:00Z"},
        {"12pm is noon", "limit reached, resets 12pm", "2024-06-14T16:00:00Z"},
        {"24-hour time", "limit: resets at 17:30", "2024-06-14T21:30:00Z"},
        {"minutes with am/pm and a space", "LIMIT REACHED. RESETS AT 3:45 PM.", "2024-06-14T19:45:00Z"},
        {"bare reset", "Your limit will reset at 11pm", "2024-06-15T03:00:00Z"},
        {"limit after the phrase still counts", "Resets 3pm (usage limit)", "2024-06-14T19:00:00Z"},
        {"the first reset phrase decides", "limit: resets 5pm, or resets 6pm", "2024-06-14T21:00:00Z"},
        // Nothing to read.
        {"bare hour", "limit: resets at 5", nullptr},
        {"hour 24", "limit: resets at 24:00", nullptr},
        {"minute 60", "limit: resets at 10:60", nullptr},
        {"13pm", "limit: resets 13pm", nullptr},
        {"0am", "limit: resets 0am", nullptr},
        {"no limit", "Resets 3pm", nullptr},
        {"no reset phrase", "limit reached, back at 3pm", nullptr},
        {"two spaces before the time", "limit reached; reset at  3pm", nullptr},
        {"words before the time", "limit reached; resets around 3pm", nullptr},
        {"three digits", "limit reached; resets 100pm", nullptr},
        // Only U+0020 is taken out of the token, so a tab before pm leaves no number.
        {"tab before pm", "limit reached; resets 3\tpm", nullptr},
        // \d also matches other scripts' digits, which are no decimal integer.
        {"Arabic-Indic digits", "limit reached; resets \u0663pm", nullptr},
    };
    for (const auto& c : cases) expectResets(c, now, newYork);
}

TEST(UsageLimitParserTest, AZoneInParenthesesSetsTheClock) {
    const Calendar newYork = calendarIn("America/New_York");
    const Date now = utcDate("2024-06-14T14:00:00Z");  // 16:00 in Berlin
    const ResetCase cases[] = {
        {"Berlin, already past there", "limit reached; resets 3:45 PM (Europe/Berlin)", "2024-06-15T13:45:00Z"},
        {"Berlin, later today there", "limit reached; resets 5pm (Europe/Berlin)", "2024-06-14T15:00:00Z"},
        {"UTC", "limit reached; resets 3pm (UTC)", "2024-06-14T15:00:00Z"},
        {"GMT", "limit reached; resets 3pm (GMT)", "2024-06-14T15:00:00Z"},
        {"lower-case utc is no zone", "limit reached; resets 3pm (utc)", "2024-06-14T19:00:00Z"},
        {"an unknown zone is ignored", "limit reached; resets 3pm (Mars/Olympus_Mons)", "2024-06-14T19:00:00Z"},
        {"a zone before the phrase counts too", "(Europe/Berlin) limit reached; resets 5pm", "2024-06-14T15:00:00Z"},
    };
    for (const auto& c : cases) expectResets(c, now, newYork);
}

// The day comes from the message's zone: at 08:00 on the 14th in Tokyo it is still the 13th in
// Los Angeles, so 5pm there is the 13th's.
TEST(UsageLimitParserTest, TheDayIsTheOneInTheMessagesZone) {
    const ResetCase c{"Los Angeles behind Tokyo", "limit reached; resets 5pm (America/Los_Angeles)",
                      "2024-06-14T00:00:00Z"};
    expectResets(c, utcDate("2024-06-13T23:00:00Z"), calendarIn("Asia/Tokyo"));
}

// The day after is a calendar day, so the clock time holds across the spring change.
TEST(UsageLimitParserTest, TomorrowKeepsTheClockTimeAcrossDaylightSaving) {
    const ResetCase c{"9am after the clocks went forward", "limit reached, resets at 9am", "2024-03-10T13:00:00Z"};
    expectResets(c, utcDate("2024-03-09T15:00:00Z"), calendarIn("America/New_York"));
}
