/*
 * Checks HolderKind and Holder: how a manual holder is made from an AwakeSession and turned back
 * into one, how its label reads, when it expires, and how it goes to JSON and back. Two builders
 * supply the usual data, ruleHolder without expiry or duration and fullHolder with every field
 * set; tests that need a variation change a copy. Labels depend on the time zone, the locale and
 * the current moment, so the tests pass these in or set them for a scope.
 */
#include "BeamwispKit/KeepAwake/Holder.hpp"

#include "KeepAwakeTestSupport.hpp"
#include "support/ScopedUserContext.hpp"
#include "support/TestDates.hpp"

#include <gtest/gtest.h>

#include <unordered_set>

using namespace beamwisp;
using beamwisp::test::calendarIn;
using beamwisp::test::utcDate;

namespace {

// 10:00 in New York.
const Date kTen = utcDate("2024-06-14T14:00:00Z");

// Leaves both optional fields absent, which the tests use for a holder without an end and for keys
// missing from JSON.
Holder ruleHolder() {
    return Holder{"rule:A", HolderKind::rule, "Office hours", kTen, std::nullopt, false, std::nullopt};
}

// The expiry is 3600 seconds after the start, in step with the 60 minutes of the duration, so the
// result equals what Holder::manual makes from the same session.
Holder fullHolder() {
    return Holder{"manual", HolderKind::manual,        "Session for 1 hour", kTen, kTen.adding(3600),
                  true,     AwakeDuration::minutes(60)};
}

}  // namespace

TEST(HolderKindTest, RawValuesFlagsSymbolsAndOrder) {
    struct Row {
        HolderKind kind;
        const char* raw;
        bool automatic;
        const char* symbol;
    };
    // Rows follow the order of allCases, because the loop pairs the two by index. Manual is the
    // only kind that is not automatic.
    const Row rows[] = {
        {HolderKind::manual, "manual", false, "hand.tap"},  {HolderKind::app, "app", true, "macwindow"},
        {HolderKind::process, "process", true, "terminal"}, {HolderKind::folder, "folder", true, "folder"},
        {HolderKind::rule, "rule", true, "switch.2"},       {HolderKind::agent, "agent", true, "sparkles"},
        {HolderKind::lease, "lease", true, "link"},
    };
    const auto cases = HolderKind::allCases();
    // Must stop the test on a mismatch, since the loop runs over cases and would otherwise index
    // past the end of rows.
    ASSERT_EQ(cases.size(), std::size(rows));
    for (std::size_t index = 0; index < cases.size(); ++index) {
        const Row& row = rows[index];
        SCOPED_TRACE(row.raw);
        EXPECT_EQ(cases[index], row.kind);
        EXPECT_EQ(row.kind.rawValue(), row.raw);
        EXPECT_EQ(HolderKind::fromRawValue(row.raw), row.kind);
        EXPECT_EQ(row.kind.isAutomatic(), row.automatic);
        EXPECT_EQ(row.kind.symbol(), row.symbol);
    }
    // Raw text must match exactly: a longer word, another case, an empty text and a leading space
    // are all refused, with no trimming.
    for (const char* text : {"leases", "Rule", "", " app"}) {
        EXPECT_EQ(HolderKind::fromRawValue(text), std::nullopt) << text;
    }
}

TEST(HolderTest, ManualHolderOfASession) {
    const Calendar newYork = calendarIn("America/New_York");
    const Locale english("en_US");
    // The session starts at 10:00 and lasts 60 minutes, so the holder must expire at 11:00 and
    // carry the session's display flag.
    const Holder timed = Holder::manual(AwakeSession{kTen, AwakeDuration::minutes(60), true}, kTen, newYork, english);
    EXPECT_EQ(timed, fullHolder());

    const Holder open =
        Holder::manual(AwakeSession{kTen, AwakeDuration::indefinitely(), false}, kTen, newYork, english);
    // An open session has no expiry, but its duration is still present as indefinitely. That keeps
    // it apart from a holder without a duration, which gives no session.
    EXPECT_EQ(open.label, "Session until you stop it");
    EXPECT_EQ(open.expiry, std::nullopt);
    EXPECT_EQ(open.duration, AwakeDuration::indefinitely());
}

TEST(HolderTest, ManualWithoutCalendarUsesTheUsersCurrentOne) {
    const auto tokyo = TimeZone::named("Asia/Tokyo");
    // Stops before the empty optional would be dereferenced on the next line.
    ASSERT_TRUE(tokyo);
    const test::ScopedUserContext user(kTen, *tokyo, Locale("en_US"));
    // 09:00 in Tokyo on the 15th is the next day seen from 23:00 in Tokyo on the 14th.
    const Holder holder =
        Holder::manual(AwakeSession{kTen, AwakeDuration::until(utcDate("2024-06-15T00:00:00Z")), false}, kTen);
    // This shows that the user's time zone was used: in New York the same end would be 8:00 PM on
    // the same day. The gap before AM is U+202F, a narrow no-break space, so a plain space would
    // not match.
    EXPECT_EQ(holder.label, "Session until 9:00\u202FAM tomorrow");
}

TEST(HolderTest, ManualLabels) {
    const Calendar newYork = calendarIn("America/New_York");
    const Locale english("en_US");
    struct Row {
        const char* name;
        AwakeDuration duration;
        const char* now;
        const char* label;
    };
    // New York is four hours behind UTC on these dates: 02:00Z on the 15th is still 22:00 on the
    // 14th, and 04:00Z is midnight, when the 15th becomes today. The end at 13:00Z is 9:00 there.
    const Row rows[] = {
        {"a whole hour", AwakeDuration::minutes(60), "2024-06-14T14:00:00Z", "Session for 1 hour"},
        {"hours and minutes", AwakeDuration::minutes(90), "2024-06-14T14:00:00Z", "Session for 1 hour 30 minutes"},
        {"no end", AwakeDuration::indefinitely(), "2024-06-14T14:00:00Z", "Session until you stop it"},
        // The same end reads tomorrow before midnight and today after it.
        {"until, before midnight", AwakeDuration::until(utcDate("2024-06-15T13:00:00Z")), "2024-06-15T02:00:00Z",
         "Session until 9:00\u202FAM tomorrow"},
        {"until, after midnight", AwakeDuration::until(utcDate("2024-06-15T13:00:00Z")), "2024-06-15T04:00:00Z",
         "Session until 9:00\u202FAM today"},
        {"until, days ahead", AwakeDuration::until(utcDate("2024-06-17T13:00:00Z")), "2024-06-15T04:00:00Z",
         "Session until 9:00\u202FAM Mon, Jun 17"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Holder::manualLabel(row.duration, utcDate(row.now), newYork, english), row.label);
    }
}

TEST(HolderTest, FindManualTakesTheFirstHolderWithTheManualID) {
    Holder first = fullHolder();
    Holder second = fullHolder();
    second.label = "Session for 2 hours";
    Holder otherID = fullHolder();
    otherID.id = "manual2";
    const std::vector<Holder> holders{ruleHolder(), otherID, first, second};
    // Compares addresses, so the result must point into the caller's vector, at the third holder.
    // The holder before it has the manual kind but another id and is passed over; the one after it
    // has the right id but comes too late.
    EXPECT_EQ(Holder::findManual(holders), &holders[2]);
    // The id decides, not the kind: a manual-kind holder under another id is not the session's.
    EXPECT_EQ(Holder::findManual(std::vector<Holder>{ruleHolder(), otherID}), nullptr);
    EXPECT_EQ(Holder::findManual({}), nullptr);
}

TEST(HolderTest, ExpiryAndRemaining) {
    const Holder holder = fullHolder();
    const Date expiry = *holder.expiry;
    EXPECT_FALSE(holder.isExpired(expiry.adding(-0.001)));
    EXPECT_TRUE(holder.isExpired(expiry));  // the expiry itself counts
    EXPECT_EQ(holder.remaining(expiry.adding(-90)), 90.0);
    // Five seconds past the expiry gives zero, not a negative time.
    EXPECT_EQ(holder.remaining(expiry.adding(5)), 0.0);

    const Holder lasting = ruleHolder();
    EXPECT_FALSE(lasting.isExpired(Date{1e12}));
    // Absent means that there is no end, which callers must tell apart from zero, the value of an
    // expired holder.
    EXPECT_EQ(lasting.remaining(kTen), std::nullopt);
}

TEST(HolderTest, SessionOnlyForAManualHolderWithADuration) {
    EXPECT_EQ(fullHolder().session(), (AwakeSession{kTen, AwakeDuration::minutes(60), true}));

    Holder rule = fullHolder();
    // The id is still "manual" and the duration is still there, so the kind alone rules out a
    // session. findManual goes the other way and looks at the id.
    rule.kind = HolderKind::rule;
    EXPECT_EQ(rule.session(), std::nullopt);

    Holder withoutDuration = fullHolder();
    withoutDuration.duration.reset();
    EXPECT_EQ(withoutDuration.session(), std::nullopt);
}

TEST(HolderTest, EqualityAndHashCoverEveryField) {
    const Holder base = fullHolder();
    // One copy for each field, and each copy differs from the base in that field only, so a field
    // left out of the comparison shows up by its index.
    std::vector<Holder> variants(7, base);
    variants[0].id = "manual2";
    variants[1].kind = HolderKind::rule;
    variants[2].label = "Session for 2 hours";
    // A microsecond must count as a difference: dates are compared exactly, not by whole seconds.
    variants[3].start = kTen.adding(1e-6);
    variants[4].expiry.reset();
    variants[5].wantsDisplay = false;
    variants[6].duration = AwakeDuration::minutes(61);
    std::unordered_set<Holder> set{base};
    for (const Holder& variant : variants) {
        EXPECT_NE(variant, base);
        set.insert(variant);
    }
    // The base and its seven variants remain separate entries.
    EXPECT_EQ(set.size(), 8u);
    // Two holders built separately with equal fields must hash alike.
    EXPECT_EQ(std::hash<Holder>{}(fullHolder()), std::hash<Holder>{}(base));
}

TEST(HolderTest, JSONFormFollowsTheDocumentsDateForm) {
    // The date form applies to start and expiry together; the two numbers are 3600 apart, as the
    // dates are. The minutes in the duration are no date and read the same in both forms. The text
    // is compared whole, so the order of the keys is fixed too.
    EXPECT_EQ(JSONCoding::write(fullHolder().toJSON(JSONDateForm::secondsSince2001)),
              R"({"id":"manual","kind":"manual","label":"Session for 1 hour","start":740066400,)"
              R"("expiry":740070000,"wantsDisplay":true,"duration":{"minutes":{"_0":60}}})");
    EXPECT_EQ(JSONCoding::write(fullHolder().toJSON(JSONDateForm::iso8601)),
              R"({"id":"manual","kind":"manual","label":"Session for 1 hour","start":"2024-06-14T14:00:00Z",)"
              R"("expiry":"2024-06-14T15:00:00Z","wantsDisplay":true,"duration":{"minutes":{"_0":60}}})");
    // Absent values are left out, never null.
    EXPECT_EQ(JSONCoding::write(ruleHolder().toJSON(JSONDateForm::secondsSince2001)),
              R"({"id":"rule:A","kind":"rule","label":"Office hours","start":740066400,"wantsDisplay":false})");
}

TEST(HolderTest, JSONRoundTrips) {
    // The form is not recorded in the text, so reading must be given the same one that was used
    // for writing.
    for (const JSONDateForm form :
         {JSONDateForm::secondsSince2001, JSONDateForm::iso8601, JSONDateForm::millisecondsSince1970}) {
        for (const Holder& holder : {fullHolder(), ruleHolder()}) {
            SCOPED_TRACE(holder.label);
            EXPECT_EQ(Holder::fromJSON(JSONCoding::read(JSONCoding::write(holder.toJSON(form))), form), holder);
        }
    }
    // Stored documents keep dates bit for bit, fractions included, in the until duration too.
    Holder fractional = fullHolder();
    // These fractions need nearly all the digits of a double, so rounding to milliseconds in the
    // writer or the reader would break the equality below.
    fractional.start = Date{740066400.123456789};
    fractional.duration = AwakeDuration::until(Date{740070000.987654321});
    const JSONDateForm stored = JSONDateForm::secondsSince2001;
    EXPECT_EQ(Holder::fromJSON(JSONCoding::read(JSONCoding::write(fractional.toJSON(stored))), stored), fractional);
}

TEST(HolderTest, JSONReadingIgnoresUnknownKeysAndFailsOnBadOnes) {
    // The keys are out of order, one is unknown, and expiry and duration are missing; none of this
    // may stop the reading.
    const char* valid = R"({"extra":[1],"wantsDisplay":true,"label":"L","start":5,"kind":"app","id":"app:x"})";
    const Holder read = Holder::fromJSON(JSONCoding::read(valid), JSONDateForm::secondsSince2001);
    EXPECT_EQ(read, (Holder{"app:x", HolderKind::app, "L", Date{5}, std::nullopt, true, std::nullopt}));

    struct Row {
        const char* name;
        const char* json;
    };
    // Each object has one defect. Expiry and duration may be missing, but a malformed one is an
    // error and is not treated as absent. Values are not converted either: 1 is not true, and "5"
    // is not a date.
    const Row rows[] = {
        {"kind in another case", R"({"id":"a","kind":"Rule","label":"L","start":5,"wantsDisplay":true})"},
        {"missing id", R"({"kind":"rule","label":"L","start":5,"wantsDisplay":true})"},
        {"missing kind", R"({"id":"a","label":"L","start":5,"wantsDisplay":true})"},
        {"missing label", R"({"id":"a","kind":"rule","start":5,"wantsDisplay":true})"},
        {"missing start", R"({"id":"a","kind":"rule","label":"L","wantsDisplay":true})"},
        {"missing wantsDisplay", R"({"id":"a","kind":"rule","label":"L","start":5})"},
        {"wantsDisplay as a number", R"({"id":"a","kind":"rule","label":"L","start":5,"wantsDisplay":1})"},
        {"start as text", R"({"id":"a","kind":"rule","label":"L","start":"5","wantsDisplay":true})"},
        {"bad expiry", R"({"id":"a","kind":"rule","label":"L","start":5,"wantsDisplay":true,"expiry":"x"})"},
        {"bad duration", R"({"id":"a","kind":"rule","label":"L","start":5,"wantsDisplay":true,"duration":{}})"},
        {"not an object", R"(["a"])"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The texts are all well-formed JSON, so the error has to come from reading the holder,
        // not from parsing.
        EXPECT_THROW(Holder::fromJSON(JSONCoding::read(row.json), JSONDateForm::secondsSince2001), JSONDecodingError);
    }
}
