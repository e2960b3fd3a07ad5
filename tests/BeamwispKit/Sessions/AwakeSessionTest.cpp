/*
 * Checks what a session derives from its start, its duration and its display flag: the end date,
 * the time left at a given moment and whether it has expired. The current time is passed into each
 * query, so the tests need no clock. The rest covers equality and hashing over the three fields,
 * and the JSON form, where the caller names the date form and has to read with the one used for
 * writing.
 */
#include "BeamwispKit/Sessions/AwakeSession.hpp"

#include <gtest/gtest.h>

#include <unordered_set>

using namespace beamwisp;

namespace {
// Dates count in seconds, so ten minutes from here end at 1600.
const Date kAwakeSessionStart{1000};
}  // namespace

// Time left stops at zero instead of going negative: at 5000, which is 3400 seconds past the end,
// it is still 0.
TEST(AwakeSessionTest, TimedSessionCountsDownToItsEnd) {
    const AwakeSession session{kAwakeSessionStart, AwakeDuration::minutes(10), false};
    EXPECT_EQ(session.endDate(), Date{1600});
    EXPECT_EQ(session.remaining(kAwakeSessionStart), 600.0);
    EXPECT_EQ(session.remaining(Date{1599.5}), 0.5);
    EXPECT_FALSE(session.isExpired(Date{1599.5}));
    // The end itself counts as expired.
    EXPECT_EQ(session.remaining(Date{1600}), 0.0);
    EXPECT_TRUE(session.isExpired(Date{1600}));
    EXPECT_EQ(session.remaining(Date{5000}), 0.0);
    EXPECT_TRUE(session.isExpired(Date{5000}));
}

// A negative count is treated as zero when the end is worked out, so -5 minutes end at 1000 and
// not at 700.
TEST(AwakeSessionTest, ZeroAndNegativeMinutesEndAtTheStart) {
    for (const long long minutes : {0LL, -5LL}) {
        SCOPED_TRACE(minutes);
        const AwakeSession session{kAwakeSessionStart, AwakeDuration::minutes(minutes), false};
        EXPECT_EQ(session.endDate(), kAwakeSessionStart);
        EXPECT_EQ(session.remaining(kAwakeSessionStart), 0.0);
        EXPECT_TRUE(session.isExpired(kAwakeSessionStart));
    }
}

// Unlike negative minutes, an explicit end before the start is kept as given: the end date stays
// 900. The time left is still held at zero.
TEST(AwakeSessionTest, UntilSessionStartedAfterItsEndIsExpiredAtOnce) {
    const AwakeSession session{kAwakeSessionStart, AwakeDuration::until(Date{900}), true};
    EXPECT_EQ(session.endDate(), Date{900});
    EXPECT_EQ(session.remaining(kAwakeSessionStart), 0.0);
    EXPECT_TRUE(session.isExpired(kAwakeSessionStart));
}

// No end is reported as an empty optional, not as zero or a huge number, so callers must handle
// that case before using the time left.
TEST(AwakeSessionTest, IndefiniteSessionNeverExpires) {
    const AwakeSession session{kAwakeSessionStart, AwakeDuration::indefinitely(), false};
    EXPECT_EQ(session.endDate(), std::nullopt);
    EXPECT_EQ(session.remaining(Date{1e12}), std::nullopt);
    EXPECT_FALSE(session.isExpired(Date{1e12}));
}

// Each of the three variants differs from the base in one field. A set size of 4 shows that they
// also differ from one another; a field left out of equality would merge a variant with the base.
// The hash need not separate them, but equal sessions must share one, or lookups in an unordered
// set would miss.
TEST(AwakeSessionTest, EqualityAndHashCoverEveryField) {
    const AwakeSession base{kAwakeSessionStart, AwakeDuration::minutes(10), false};
    const AwakeSession others[] = {
        {Date{1001}, AwakeDuration::minutes(10), false},
        {kAwakeSessionStart, AwakeDuration::minutes(11), false},
        {kAwakeSessionStart, AwakeDuration::minutes(10), true},
    };
    std::unordered_set<AwakeSession> set{base};
    for (const auto& other : others) {
        EXPECT_NE(other, base);
        set.insert(other);
    }
    EXPECT_EQ(set.size(), 4u);
    AwakeSession copy = base;
    EXPECT_EQ(copy, base);
    EXPECT_EQ(std::hash<AwakeSession>{}(copy), std::hash<AwakeSession>{}(base));
    copy.keepDisplayOn = true;
    EXPECT_EQ(copy, others[2]);
}

// The chosen date form reaches both the start and the date nested inside an "until" duration.
// 740000000 seconds after the start of 2001 is 19:33:20 UTC on 13 June 2024, and the end 3600
// seconds later shows 20:33:20.
TEST(AwakeSessionTest, JSONCarriesTheDocumentsDateForm) {
    const AwakeSession session{Date{740000000.5}, AwakeDuration::minutes(90), true};
    EXPECT_EQ(JSONCoding::write(session.toJSON(JSONDateForm::secondsSince2001)),
              R"({"start":740000000.5,"duration":{"minutes":{"_0":90}},"keepDisplayOn":true})");
    const AwakeSession until{Date{740000000}, AwakeDuration::until(Date{740003600}), false};
    EXPECT_EQ(
        JSONCoding::write(until.toJSON(JSONDateForm::iso8601)),
        R"({"start":"2024-06-13T19:33:20Z","duration":{"until":{"_0":"2024-06-13T20:33:20Z"}},"keepDisplayOn":false})");
    for (const JSONDateForm form :
         {JSONDateForm::secondsSince2001, JSONDateForm::iso8601, JSONDateForm::millisecondsSince1970}) {
        // Whole seconds, which every date form keeps.
        for (const AwakeSession& original : {AwakeSession{Date{740000000}, AwakeDuration::minutes(90), true}, until,
                                             AwakeSession{Date{1}, AwakeDuration::indefinitely(), true}}) {
            SCOPED_TRACE(JSONCoding::write(original.toJSON(form)));
            // The same form is passed to both directions, because a bare number does not tell
            // whether it counts seconds since 2001 or milliseconds since 1970.
            EXPECT_EQ(AwakeSession::fromJSON(JSONCoding::read(JSONCoding::write(original.toJSON(form))), form),
                      original);
        }
    }
}

TEST(AwakeSessionTest, ReadingJSONTakesMembersInAnyOrder) {
    const char* text = R"({"keepDisplayOn":false,"extra":[],"duration":{"indefinitely":{}},"start":12.5})";
    EXPECT_EQ(AwakeSession::fromJSON(JSONCoding::read(text), JSONDateForm::secondsSince2001),
              (AwakeSession{Date{12.5}, AwakeDuration::indefinitely(), false}));
}

// Nothing is defaulted or converted: a number does not pass for the flag, nor a string for the
// start, and the duration must name a case. The texts are all well-formed JSON, so the error has
// to come from reading the members and not from parsing.
TEST(AwakeSessionTest, ReadingJSONFailsWholeOnAMissingOrBadMember) {
    const char* texts[] = {
        R"({"duration":{"indefinitely":{}},"keepDisplayOn":false})",
        R"({"start":1,"keepDisplayOn":false})",
        R"({"start":1,"duration":{"indefinitely":{}}})",
        R"({"start":1,"duration":{"indefinitely":{}},"keepDisplayOn":1})",
        R"({"start":"1","duration":{"indefinitely":{}},"keepDisplayOn":false})",
        R"({"start":1,"duration":{},"keepDisplayOn":false})",
        R"({"start":1,"duration":null,"keepDisplayOn":false})",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        EXPECT_THROW(AwakeSession::fromJSON(JSONCoding::read(text), JSONDateForm::secondsSince2001), JSONDecodingError);
    }
}
