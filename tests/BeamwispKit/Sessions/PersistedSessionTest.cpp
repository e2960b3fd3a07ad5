/*
 * Checks the stored form of a session and the decision to resume it. Encoding gives compact JSON
 * bytes, or nothing when a date cannot be written; decoding gives the session back, or nothing for
 * data it cannot read in full. A decoded session is not resumed as such: it is first asked, with
 * the current time, whether it is restorable. That answer depends on its end, its start and the
 * limit of one week, and a session that passes is returned unchanged.
 */
#include "BeamwispKit/Sessions/PersistedSession.hpp"

#include "support/Bytes.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

using namespace beamwisp;
using beamwisp::test::bytes;
using beamwisp::test::textOf;

namespace {

// The half second shows that fractions are stored, and the restore cases count their offsets from
// this date.
constexpr Date kPersistedStart{740000000.5};

}  // namespace

TEST(PersistedSessionTest, EncodesCompactlyWithDatesAsSecondsSince2001) {
    const PersistedSession minutes{{kPersistedStart, AwakeDuration::minutes(30), true}};
    EXPECT_EQ(textOf(*minutes.encoded()),
              R"({"session":{"start":740000000.5,"duration":{"minutes":{"_0":30}},"keepDisplayOn":true}})");

    const PersistedSession until{{kPersistedStart, AwakeDuration::until(Date{740001800.25}), false}};
    EXPECT_EQ(textOf(*until.encoded()),
              R"({"session":{"start":740000000.5,"duration":{"until":{"_0":740001800.25}},"keepDisplayOn":false}})");
}

// Dates must come back as the same double, not merely a close one. 0.1 + 0.2 is
// 0.30000000000000004, so writing it with fewer digits as 0.3 would read back as a different value
// and fail the comparison.
TEST(PersistedSessionTest, RoundTripsEveryDateBitForBit) {
    const AwakeSession sessions[] = {
        {Date{740000000.123456789}, AwakeDuration::minutes(90), true},
        {Date{-12345.000000001}, AwakeDuration::until(Date{0.1 + 0.2}), false},
        {Date{1e16}, AwakeDuration::indefinitely(), true},
        {Date{0}, AwakeDuration::minutes(-5), false},
    };
    for (const auto& session : sessions) {
        const PersistedSession saved{session};
        const auto data = saved.encoded();
        // Stops the test here if nothing was encoded, because the next line dereferences the
        // result.
        ASSERT_TRUE(data);
        SCOPED_TRACE(textOf(*data));
        EXPECT_EQ(PersistedSession::decode(data), saved);
    }
}

TEST(PersistedSessionTest, AStartThatIsNoNumberIsNotEncoded) {
    for (const double start : {std::nan(""), std::numeric_limits<double>::infinity()}) {
        // The extra parentheses keep the commas inside the braces from splitting the macro's
        // arguments. JSON has no number for NaN or infinity, so the result is empty instead of
        // text that could not be read back.
        EXPECT_EQ((PersistedSession{{Date{start}, AwakeDuration::minutes(30), true}}.encoded()), std::nullopt);
    }
}

struct DecodeCase {
    const char* name;
    // Empty means that nothing was stored, which is a different case from stored data of zero
    // length. The view does not own its text; here it points at string literals, which last for
    // the whole run.
    std::optional<std::string_view> json;
    std::optional<PersistedSession> session;
};
// Any defect gives an empty result and not a partly filled session. The duration must hold exactly
// one case, so naming two is refused even though each is valid alone. Unknown members and member
// order do not matter.
const std::vector<DecodeCase> kDecodes = {
    {"no data", std::nullopt, std::nullopt},
    {"not JSON", "session", std::nullopt},
    {"empty data", "", std::nullopt},
    {"not an object", "[]", std::nullopt},
    {"no session member", R"({"other":1})", std::nullopt},
    {"session missing keepDisplayOn", R"({"session":{"start":1,"duration":{"indefinitely":{}}}})", std::nullopt},
    {"start written as text",
     R"({"session":{"start":"2024-06-14T09:41:00Z","duration":{"indefinitely":{}},"keepDisplayOn":true}})",
     std::nullopt},
    {"two duration cases",
     R"({"session":{"start":1,"duration":{"indefinitely":{},"minutes":{"_0":5}},"keepDisplayOn":true}})", std::nullopt},
    {"members in another order, extra members ignored, slash escaped",
     R"({"v":"a\/b","session":{"keepDisplayOn":false,"duration":{"minutes":{"_0":15}},"start":100}})",
     PersistedSession{{Date{100}, AwakeDuration::minutes(15), false}}},
};

TEST(PersistedSessionTest, Decode) {
    for (const auto& c : kDecodes) {
        SCOPED_TRACE(c.name);
        // Keeps the two kinds of nothing apart: a missing text becomes no data, while an empty
        // text is still passed on as data.
        const std::optional<Data> data = c.json ? std::optional(bytes(*c.json)) : std::nullopt;
        EXPECT_EQ(PersistedSession::decode(data), c.session);
    }
}

struct RestoreCase {
    const char* name;
    AwakeDuration duration;
    // Places the current time relative to the start; a negative value means the clock now reads
    // earlier than the start.
    double secondsSinceStart;
    bool restorable;
};
// A session is restorable when its end is later than now and at most 604800 seconds, a week,
// ahead. If the start lies after now, the week is measured from the start instead. With the clock
// an hour back, an end a week after the start is 608400 seconds from now, yet it passes because it
// is exactly a week from the start. The start itself may be at most a week ahead. NaN compares
// false with everything, so a check that merely rejects ends that are too late would let it
// through.
const RestoreCase kRestores[] = {
    {"30 minutes, 10 minutes in", AwakeDuration::minutes(30), 600, true},
    {"30 minutes, a moment before the end", AwakeDuration::minutes(30), 1799.5, true},
    {"30 minutes, exactly at the end", AwakeDuration::minutes(30), 1800, false},
    {"30 minutes, after the end", AwakeDuration::minutes(30), 2400, false},
    {"zero minutes", AwakeDuration::minutes(0), 0, false},
    {"until a future instant", AwakeDuration::until(kPersistedStart.adding(3600)), 600, true},
    {"until a past instant", AwakeDuration::until(kPersistedStart.adding(300)), 600, false},
    {"indefinitely is never restored", AwakeDuration::indefinitely(), 1, false},
    // No session ends more than a week ahead; stored data that says otherwise was not ours.
    {"until exactly a week ahead", AwakeDuration::until(kPersistedStart.adding(10080 * 60)), 0, true},
    {"until a second past a week ahead", AwakeDuration::until(kPersistedStart.adding(10080 * 60 + 1)), 0, false},
    {"until 1e300", AwakeDuration::until(Date{1e300}), 600, false},
    {"until not a number", AwakeDuration::until(Date{std::numeric_limits<double>::quiet_NaN()}), 600, false},
    {"the most minutes there are", AwakeDuration::minutes(std::numeric_limits<long long>::max()), 600, false},
    // A clock set back since the save puts the start ahead of now: a session is judged from its
    // own start then, as long as that lies no more than a week ahead.
    {"a week, the clock an hour back", AwakeDuration::minutes(10080), -3600, true},
    {"until a week after its start, the clock an hour back", AwakeDuration::until(kPersistedStart.adding(10080 * 60)),
     -3600, true},
    {"until a second past a week after its start, the clock an hour back",
     AwakeDuration::until(kPersistedStart.adding(10080 * 60 + 1)), -3600, false},
    {"the clock a week back", AwakeDuration::minutes(60), -10080 * 60, true},
    {"the clock more than a week back", AwakeDuration::minutes(60), -10080 * 60 - 1, false},
};

TEST(PersistedSessionTest, RestorableOnlyWhileTimedWithTimeLeft) {
    for (const auto& c : kRestores) {
        SCOPED_TRACE(c.name);
        const AwakeSession session{kPersistedStart, c.duration, true};
        // The time now is built from the row's offset, so the outcome does not depend on when the
        // test runs.
        const auto restored = PersistedSession{session}.restorable(kPersistedStart.adding(c.secondsSinceStart));
        // The session comes back unchanged, start included, so only the remaining time is left.
        EXPECT_EQ(restored, c.restorable ? std::optional(session) : std::nullopt);
    }
}
