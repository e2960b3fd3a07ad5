/*
 * Checks a duration that is one of three cases: a count of minutes, a fixed end date, or no end.
 * The tests first treat it as a value, with equality, hashing and payload access, then turn it
 * into an end date, hold it to a week and put it into words. The rest covers two stored forms with
 * different rules. The short storage string has no form for a fixed date and refuses counts
 * outside 1 to 10080, while the JSON form carries all three cases and accepts counts such as 0 and
 * -5.
 */
#include "BeamwispKit/Sessions/AwakeDuration.hpp"

#include "support/ExpectThrows.hpp"
#include "support/ScopedUserContext.hpp"
#include "support/TestDates.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <unordered_set>

using namespace beamwisp;
using beamwisp::test::calendarIn;
using beamwisp::test::utcDate;

TEST(AwakeDurationTest, PresetsAreTheDefaultMinutesThenIndefinitely) {
    // The comparison covers order as well as content, so moving a preset fails the test just as
    // removing one does.
    const std::vector<AwakeDuration> expected = {
        AwakeDuration::minutes(15),    AwakeDuration::minutes(30),  AwakeDuration::minutes(60),
        AwakeDuration::minutes(120),   AwakeDuration::minutes(240), AwakeDuration::minutes(480),
        AwakeDuration::indefinitely(),
    };
    EXPECT_EQ(AwakeDuration::presets(), expected);
}

TEST(AwakeDurationTest, EqualityAndHashFollowCaseAndPayload) {
    const Date zero{0};
    // Same zero payloads under different cases must still differ.
    const std::vector<AwakeDuration> distinct = {
        AwakeDuration::minutes(0),        AwakeDuration::minutes(90),    AwakeDuration::until(zero),
        AwakeDuration::until(Date{5400}), AwakeDuration::indefinitely(),
    };
    for (std::size_t i = 0; i < distinct.size(); ++i) {
        for (std::size_t j = 0; j < distinct.size(); ++j) {
            SCOPED_TRACE(std::to_string(i) + " vs " + std::to_string(j));
            // Both loops run over the full range, so each pair is compared in both directions and
            // each value with itself.
            EXPECT_EQ(distinct[i] == distinct[j], i == j);
        }
    }
    // Two separately built equal values must hash alike, or a lookup in the set below could miss
    // an element that is there. Different values are not required to have different hashes.
    EXPECT_EQ(std::hash<AwakeDuration>{}(AwakeDuration::until(Date{5400})),
              std::hash<AwakeDuration>{}(AwakeDuration::until(Date{5400})));
    const std::unordered_set<AwakeDuration> set(distinct.begin(), distinct.end());
    EXPECT_EQ(set.size(), distinct.size());
    EXPECT_TRUE(set.contains(AwakeDuration::minutes(90)));
    EXPECT_FALSE(set.contains(AwakeDuration::minutes(91)));
}

TEST(AwakeDurationTest, PayloadAccessorsAnswerOnlyForTheirCase) {
    // The factory keeps a negative count as given; it is endDate that treats it as zero.
    EXPECT_EQ(AwakeDuration::minutes(-5).minuteCount(), -5);
    EXPECT_EQ(AwakeDuration::minutes(5).untilDate(), std::nullopt);
    EXPECT_EQ(AwakeDuration::until(Date{12}).untilDate(), Date{12});
    EXPECT_EQ(AwakeDuration::until(Date{12}).minuteCount(), std::nullopt);
    EXPECT_EQ(AwakeDuration::indefinitely().minuteCount(), std::nullopt);
    EXPECT_EQ(AwakeDuration::indefinitely().untilDate(), std::nullopt);
}

TEST(AwakeDurationTest, EndDate) {
    const Date start{1000};
    // Ninety minutes add 5400 seconds, so a start of 1000 gives 6400. Counts of zero or less never
    // put the end before the start, but a fixed date is returned as it is, even when it lies
    // earlier, as 400 does here.
    const struct {
        const char* name;
        AwakeDuration duration;
        std::optional<Date> end;
    } cases[] = {
        {"minutes from the start", AwakeDuration::minutes(90), Date{1000 + 5400}},
        {"zero minutes end at the start", AwakeDuration::minutes(0), start},
        {"negative minutes end at the start", AwakeDuration::minutes(-5), start},
        {"until ignores the start", AwakeDuration::until(Date{400}), Date{400}},
        {"indefinitely has no end", AwakeDuration::indefinitely(), std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.duration.endDate(start), c.end);
    }
    // Being timed means having an end, not having time left, so zero minutes still count.
    EXPECT_TRUE(AwakeDuration::minutes(0).isTimed());
    EXPECT_TRUE(AwakeDuration::until(start).isTimed());
    EXPECT_FALSE(AwakeDuration::indefinitely().isTimed());
}

// The one bound on a session's end, which every way of starting or moving one applies.
TEST(AwakeDurationTest, BoundedHoldsAnEndToAWeekAhead) {
    const Date now = utcDate("2025-03-01T12:00:00Z");
    const Date week = utcDate("2025-03-08T12:00:00Z");
    EXPECT_EQ(AwakeDuration::latestEnd(now), week);
    // The limit is only an upper one: past ends and negative counts stay as they are. It also
    // keeps the case, so too many minutes become 10080 minutes (7 * 24 * 60) and not a date. Two
    // rows guard the arithmetic. Every ordered comparison with NaN is false, so a simple check for
    // "later than the limit" would let it through, and the largest long long would overflow if it
    // were multiplied by 60 before being compared.
    const struct {
        const char* name;
        AwakeDuration duration;
        AwakeDuration bounded;
    } cases[] = {
        {"an end within the week", AwakeDuration::until(now.adding(3600)), AwakeDuration::until(now.adding(3600))},
        {"an end exactly a week ahead", AwakeDuration::until(week), AwakeDuration::until(week)},
        {"an end a second later", AwakeDuration::until(week.adding(1)), AwakeDuration::until(week)},
        {"an end of 1e300", AwakeDuration::until(Date{1e300}), AwakeDuration::until(week)},
        {"an end that is no number", AwakeDuration::until(Date{std::numeric_limits<double>::quiet_NaN()}),
         AwakeDuration::until(week)},
        {"a past end stays", AwakeDuration::until(now.adding(-60)), AwakeDuration::until(now.adding(-60))},
        {"minutes stay", AwakeDuration::minutes(90), AwakeDuration::minutes(90)},
        {"a week of minutes stays", AwakeDuration::minutes(10080), AwakeDuration::minutes(10080)},
        {"a minute more is a week", AwakeDuration::minutes(10081), AwakeDuration::minutes(10080)},
        {"the most minutes there are", AwakeDuration::minutes(std::numeric_limits<long long>::max()),
         AwakeDuration::minutes(10080)},
        {"no minutes stay", AwakeDuration::minutes(-5), AwakeDuration::minutes(-5)},
        {"no end stays", AwakeDuration::indefinitely(), AwakeDuration::indefinitely()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.duration.bounded(now), c.bounded);
    }
}

TEST(AwakeDurationTest, Labels) {
    const Calendar newYork = calendarIn("America/New_York");
    const Locale us("en_US");
    const Date now = utcDate("2024-06-14T14:00:00Z");
    // 13:00 UTC is 9:00 in New York, on the day after now.
    const AwakeDuration tomorrowMorning = AwakeDuration::until(utcDate("2024-06-15T13:00:00Z"));
    EXPECT_EQ(AwakeDuration::minutes(150).label(now, newYork, us), "2 hours 30 minutes");
    EXPECT_EQ(tomorrowMorning.label(now, newYork, us), "Until 9:00\u202FAM tomorrow");
    // The locale changes only how the clock time is written; the words around it stay English.
    EXPECT_EQ(tomorrowMorning.label(now, newYork, Locale("de_DE")), "Until 09:00 tomorrow");
    EXPECT_EQ(AwakeDuration::indefinitely().label(now, newYork, us), "Indefinitely");

    EXPECT_EQ(AwakeDuration::minutes(90).shortLabel(), "1h 30m");
    // The short label takes no current time, calendar or locale, so for a fixed date it leaves the
    // time out.
    EXPECT_EQ(tomorrowMorning.shortLabel(), "Until");
    EXPECT_EQ(AwakeDuration::indefinitely().shortLabel(), "\u221E");
}

TEST(AwakeDurationTest, LabelWithoutArgumentsUsesTheCurrentContext) {
    const auto zone = TimeZone::named("Europe/Berlin");
    // The zone is dereferenced on the next line, so a failed lookup has to end the test here.
    ASSERT_TRUE(zone);
    // The context supplies the time, zone and locale that label() is not given, so it must stay
    // alive until the call below. Its 21:00 UTC is 23:00 in Berlin, still the 14th, which is why
    // the end counts as tomorrow.
    const test::ScopedUserContext user(utcDate("2024-06-14T21:00:00Z"), *zone, Locale("en_GB"));
    // 22:30 UTC is already the next day in Berlin.
    EXPECT_EQ(AwakeDuration::until(utcDate("2024-06-14T22:30:00Z")).label(), "Until 00:30 tomorrow");
}

TEST(AwakeDurationTest, StorageStringsRoundTrip) {
    // 1 and 10080 are the smallest and largest counts that the reader accepts, so both ends of the
    // range make the full trip.
    for (const AwakeDuration duration : {AwakeDuration::minutes(1), AwakeDuration::minutes(90),
                                         AwakeDuration::minutes(10080), AwakeDuration::indefinitely()}) {
        const std::optional<std::string> text = duration.storageString();
        ASSERT_TRUE(text);
        SCOPED_TRACE(*text);
        EXPECT_EQ(AwakeDuration::fromStorageString(*text), duration);
    }
    EXPECT_EQ(AwakeDuration::minutes(90).storageString(), "m:90");
    EXPECT_EQ(AwakeDuration::indefinitely().storageString(), "indefinitely");
    // A fixed date has no storage string, so callers must handle an empty result before saving.
    EXPECT_EQ(AwakeDuration::until(Date{0}).storageString(), std::nullopt);
}

TEST(AwakeDurationTest, ReadingStorageStrings) {
    // Out-of-range counts are refused here, not cut down: "m:10081" gives nothing, whereas
    // bounded() would turn the same count into 10080. The two 19-digit rows sit on either side of
    // the largest long long, so one fits the type and fails the range while the other does not fit
    // at all. Matching is exact: case counts, spaces are not trimmed, and one leading plus is the
    // only extra character allowed.
    const struct {
        std::string text;
        std::optional<AwakeDuration> duration;
    } cases[] = {
        {"m:15", AwakeDuration::minutes(15)},
        {"m:+15", AwakeDuration::minutes(15)},
        {"m:1", AwakeDuration::minutes(1)},
        {"m:10080", AwakeDuration::minutes(10080)},
        {"indefinitely", AwakeDuration::indefinitely()},
        // A stored or imported duration is held to the week a typed one is: every start that
        // takes the default would otherwise run for as long as the text says.
        {"m:10081", std::nullopt},
        {"m:99999999999", std::nullopt},
        {"m:9223372036854775807", std::nullopt},
        {"m:9223372036854775808", std::nullopt},
        {"m:0", std::nullopt},
        {"m:-5", std::nullopt},
        {"m:", std::nullopt},
        {"m:+", std::nullopt},
        {"m:+-5", std::nullopt},
        {"m: 5", std::nullopt},
        {"m:5 ", std::nullopt},
        {"m:abc", std::nullopt},
        {"m:1.5", std::nullopt},
        {"M:5", std::nullopt},
        {"Indefinitely", std::nullopt},
        {"indefinitely ", std::nullopt},
        {"", std::nullopt},
        {"90", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("\"" + c.text + "\"");
        EXPECT_EQ(AwakeDuration::fromStorageString(c.text), c.duration);
    }
}

namespace {

// The round-trip test loops over this list, so a new date form is tested there only once it is
// added here.
constexpr JSONDateForm kDateForms[] = {JSONDateForm::secondsSince2001, JSONDateForm::iso8601,
                                       JSONDateForm::millisecondsSince1970};

// Without a second argument, dates are expected as numbers. The tests of bad payloads rely on this
// default when they expect a date given as text to fail.
AwakeDuration durationFromJSON(std::string_view text, JSONDateForm form = JSONDateForm::secondsSince2001) {
    return AwakeDuration::fromJSON(JSONCoding::read(text), form);
}

}  // namespace

TEST(AwakeDurationTest, JSONIsAnObjectNamedAfterTheCase) {
    // Each row is checked in both directions, so the text must match what is written character for
    // character and also read back to an equal value. The negative count passes through unchanged,
    // as JSON does not apply the limits of the storage string.
    const struct {
        AwakeDuration duration;
        JSONDateForm form;
        const char* text;
    } cases[] = {
        {AwakeDuration::minutes(90), JSONDateForm::secondsSince2001, R"({"minutes":{"_0":90}})"},
        {AwakeDuration::minutes(-5), JSONDateForm::secondsSince2001, R"({"minutes":{"_0":-5}})"},
        {AwakeDuration::indefinitely(), JSONDateForm::secondsSince2001, R"({"indefinitely":{}})"},
        {AwakeDuration::until(Date{740000000.25}), JSONDateForm::secondsSince2001, R"({"until":{"_0":740000000.25}})"},
        {AwakeDuration::until(utcDate("2024-06-14T13:41:00Z")), JSONDateForm::iso8601,
         R"({"until":{"_0":"2024-06-14T13:41:00Z"}})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(JSONCoding::write(c.duration.toJSON(c.form)), c.text);
        EXPECT_EQ(durationFromJSON(c.text, c.form), c.duration);
    }
}

TEST(AwakeDurationTest, JSONRoundTripsInEveryDateForm) {
    // The date falls on a whole second, so the result does not depend on how much of a fraction
    // each form can carry.
    const AwakeDuration durations[] = {AwakeDuration::minutes(15),
                                       AwakeDuration::until(utcDate("2024-06-14T13:41:00Z")),
                                       AwakeDuration::indefinitely()};
    for (const JSONDateForm form : kDateForms) {
        for (const AwakeDuration& duration : durations) {
            SCOPED_TRACE(JSONCoding::write(duration.toJSON(form)));
            EXPECT_EQ(AwakeDuration::fromJSON(JSONCoding::read(JSONCoding::write(duration.toJSON(form))), form),
                      duration);
        }
    }
}

TEST(AwakeDurationTest, ReadingJSONIgnoresUnknownMembersAndPayloadOfIndefinitely) {
    // Unknown members are skipped, and only the known case names count. The payload of
    // "indefinitely" is ignored too, but it must still be an object, as the bad payload test below
    // shows.
    EXPECT_EQ(durationFromJSON(R"({"other":1,"minutes":{"_0":30}})"), AwakeDuration::minutes(30));
    EXPECT_EQ(durationFromJSON(R"({"indefinitely":{"_0":5}})"), AwakeDuration::indefinitely());
    // Zero minutes are valid here, although the storage string "m:0" is refused.
    EXPECT_EQ(durationFromJSON(R"({"minutes":{"_0":0}})"), AwakeDuration::minutes(0));
}

TEST(AwakeDurationTest, ReadingJSONNeedsExactlyOneKnownCase) {
    // These hold no member, two known cases, a known name in the wrong case, and only an unknown
    // name. The last two count as having no case at all, so they fail just like the empty object.
    for (const char* text :
         {R"({})", R"({"minutes":{"_0":30},"until":{"_0":0}})", R"({"Minutes":{"_0":30}})", R"({"other":{}})"}) {
        SCOPED_TRACE(text);
        const auto error = test::expectThrows<JSONDecodingError>([&] { durationFromJSON(text); });
        // Without a caught error there is nothing to inspect, so the loop moves on to the next
        // text instead of dereferencing an empty result.
        if (!error) continue;
        EXPECT_EQ(error->kind(), JSONDecodingError::Kind::typeMismatch);
        EXPECT_EQ(error->description(), JSONCoding::invalidNumberOfKeys);
    }
}

TEST(AwakeDurationTest, ReadingJSONFailsOnABadPayload) {
    // The kind separates a payload object that lacks "_0" (keyNotFound) from a value of the wrong
    // type (typeMismatch). The date row fails only because of the numeric form; the same text is
    // read correctly under iso8601 in the test of case names above.
    const struct {
        const char* name;
        const char* text;
        JSONDecodingError::Kind kind;
    } cases[] = {
        {"no count", R"({"minutes":{}})", JSONDecodingError::Kind::keyNotFound},
        {"count as text", R"({"minutes":{"_0":"90"}})", JSONDecodingError::Kind::typeMismatch},
        {"payload not an object", R"({"minutes":90})", JSONDecodingError::Kind::typeMismatch},
        {"no date", R"({"until":{}})", JSONDecodingError::Kind::keyNotFound},
        {"date as text in a numeric document", R"({"until":{"_0":"2024-06-14T13:41:00Z"}})",
         JSONDecodingError::Kind::typeMismatch},
        {"indefinitely not an object", R"({"indefinitely":true})", JSONDecodingError::Kind::typeMismatch},
        {"not an object", R"([])", JSONDecodingError::Kind::typeMismatch},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto error = test::expectThrows<JSONDecodingError>([&] { durationFromJSON(c.text); });
        if (!error) continue;
        // The description is added to the failure output, since the kind alone would not show
        // which part of the document was refused.
        EXPECT_EQ(error->kind(), c.kind) << error->description();
    }
}
