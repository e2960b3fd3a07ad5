/*
 * Checks Date, a count of seconds from 2001-01-01T00:00:00Z held as a double, in its conversions
 * to and from Unix time and ISO 8601 text, its comparison and its hash. Writing accepts any
 * number, while reading is strict and returns an empty optional for text it refuses. Within years
 * 0000 to 9999, whole seconds survive a round trip.
 */
#include "Foundation/Date.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <unordered_set>

using beamwisp::Date;

TEST(DateTest, UnixConversionUsesTheReferenceOffset) {
    // From 1970 to 2001 there are 31 years with 8 leap days, so 11,323 days of 86,400 seconds make
    // 978,307,200.
    EXPECT_EQ(Date::fromUnix(978307200.0), Date{0});
    EXPECT_EQ(Date{0}.unixSeconds(), 978307200.0);
}

struct IsoCase {
    const char* name;
    double reference;
    const char* text;
};
// These are whole seconds so that writing and reading can be compared exactly. For example, 28
// February 2002 is 423 days after the reference date: 423 * 86400 + 34860 for 09:41 gives
// 36582060.
constexpr IsoCase kIso[] = {
    {"reference date", 0, "2001-01-01T00:00:00Z"},
    {"before the reference date", -1, "2000-12-31T23:59:59Z"},
    {"unix epoch", -978307200.0, "1970-01-01T00:00:00Z"},
    {"a morning in a common year", 36582060.0, "2002-02-28T09:41:00Z"},
    {"a leap year's 29 February", 730857600.0, "2024-02-29T00:00:00Z"},
    {"year zero", -63145526400.0, "0000-01-01T00:00:00Z"},
};

TEST(DateTest, ISO8601RoundTrips) {
    for (const auto& c : kIso) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Date{c.reference}.iso8601(), c.text);
        EXPECT_EQ(Date::fromISO8601(c.text), Date{c.reference});
    }
}

TEST(DateTest, ISO8601DropsTheFractionTowardThePast) {
    // A fraction never rounds a date into the next second: that would move an instant forward.
    EXPECT_EQ(Date{0.999}.iso8601(), "2001-01-01T00:00:00Z");
    // Rounding down takes -0.5 to -1, the last second of 2000; truncating toward zero would give
    // 2001 instead.
    EXPECT_EQ(Date{-0.5}.iso8601(), "2000-12-31T23:59:59Z");
}

TEST(DateTest, ISO8601RejectsOtherForms) {
    // Besides malformed text, this covers impossible dates: 2001 has no 29 February, and hour 24
    // is refused rather than read as the next midnight.
    for (const char* text :
         {"", "2001-01-01T00:00:00", "2001-01-01T00:00:00+00:00", "2001-01-01T00:00:00.5Z", "2001-13-01T00:00:00Z",
          "2001-02-29T00:00:00Z", "2001-01-01T24:00:00Z", "2001-01-01 00:00:00Z", "2001-1-01T00:00:00Z"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(Date::fromISO8601(text), std::nullopt);
    }
}

TEST(DateTest, ISO8601WithAnOffsetTakesItOffWithinTheFourDigitYears) {
    using beamwisp::ISO8601Zone;
    // The offset is subtracted: 11:41 at +02:00 is 09:41Z, and 04:11 at -05:30 is also 09:41Z. At
    // the lower edge, 00:30 at +01:00 falls at 23:30 in year -1, so it is refused.
    const struct {
        const char* text;
        std::optional<const char*> utc;  // absent: refused
    } cases[] = {
        {"2024-06-14T11:41:00+02:00", "2024-06-14T09:41:00Z"},
        {"2024-06-14T04:11:00-05:30", "2024-06-14T09:41:00Z"},
        {"2024-06-14T09:41:00Z", "2024-06-14T09:41:00Z"},
        {"0000-01-01T01:00:00+01:00", "0000-01-01T00:00:00Z"},
        {"9999-12-31T22:59:59-01:00", "9999-12-31T23:59:59Z"},
        // The range is checked after the offset, so that every date read has a text that reads.
        {"0000-01-01T00:30:00+01:00", std::nullopt},
        {"9999-12-31T23:30:00-01:00", std::nullopt},
        {"2024-06-14T09:41:00+24:00", std::nullopt},
        {"2024-06-14T09:41:00+01:60", std::nullopt},
        {"2024-06-14T09:41:00+0100", std::nullopt},
        {"2024-06-14T09:41:00 01:00", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto date = Date::fromISO8601(c.text, ISO8601Zone::utcOrOffset);
        // Checked before the dereference of c.utc below, which needs a value whenever date has
        // one.
        ASSERT_EQ(date.has_value(), c.utc.has_value());
        if (!date) continue;
        EXPECT_EQ(date->iso8601(), *c.utc);
        EXPECT_EQ(Date::fromISO8601(date->iso8601()), date);
    }
    EXPECT_EQ(Date::fromISO8601("2024-06-14T11:41:00+02:00"), std::nullopt) << "offsets only when asked for";
}

TEST(DateTest, ISO8601OfYearsOutsideFourDigits) {
    // A sign and at least four digits, as ISO 8601's expanded years; reading them is not needed.
    EXPECT_EQ(Date{-63145526400.0 - 86400}.iso8601(), "-0001-12-31T00:00:00Z");
    // Year -1 has 365 days, so its start lies 31,536,000 seconds before that of year zero.
    EXPECT_EQ(Date{-63177062400.0}.iso8601(), "-0001-01-01T00:00:00Z");
    EXPECT_EQ(Date{252423993600.0}.iso8601(), "10000-01-01T00:00:00Z");
    EXPECT_EQ(Date::fromISO8601("-0001-12-31T00:00:00Z"), std::nullopt);
}

TEST(DateTest, ComparesExactly) {
    // The two differ by a single step of the double, about 2.2e-16, so any tolerance in the
    // comparison would fail here.
    const Date a{1.0}, b{std::nextafter(1.0, 2.0)};
    EXPECT_LT(a, b);
    EXPECT_NE(a, b);
    EXPECT_EQ(a.adding(0.5).secondsSince(a), 0.5);
}

TEST(DateTest, EqualDatesHashAlike) {
    const std::hash<Date> hash;
    // The two zeros compare equal but differ in their sign bit, so hashing the raw bytes would
    // break unordered containers.
    EXPECT_EQ(hash(Date{0.0}), hash(Date{-0.0})) << "0 and -0 are the same instant";
    EXPECT_EQ(hash(Date{740050860.5}), hash(Date{740050860.5}));
    const std::unordered_set<Date> dates{Date{1}, Date{2}, Date{1}};
    EXPECT_EQ(dates.size(), 2u);
}

TEST(DateTest, ISO8601OfAnAbsurdDateIsStillText) {
    // A corrupt stored number must not take the process down when it is written out again.
    for (double seconds : {1e300, -1e300, std::numeric_limits<double>::infinity(), std::nan("")}) {
        SCOPED_TRACE(seconds);
        // Converting a double that does not fit to an integer is undefined behaviour, so these
        // values need handling before any such conversion. Only the presence of text is required,
        // not its wording.
        EXPECT_FALSE(Date{seconds}.iso8601().empty());
    }
}
