/*
 * Checks how adding or removing minutes changes a manual session, as a pure function of the
 * session, the count and the current time. The result is an outcome to carry out: leave things
 * unchanged, stop, or start with a new duration. Tables of cases run through one helper against a
 * fixed clock of 10:00 UTC, and further tests cover the one-minute limit, extreme counts and the
 * outcome type itself.
 */
#include "BeamwispKit/Remote/SessionAdjust.hpp"

#include "support/TestDates.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <unordered_set>

using namespace beamwisp;
using beamwisp::test::utcDate;
using SessionAdjust::Outcome;

namespace {

Date march1At(const char* time) { return utcDate(std::string("2025-03-01T") + time + "Z"); }

const Date adjustNow = march1At("10:00:00");

Holder manual(std::optional<Date> expiry) {
    return Holder{.id = "manual",
                  .kind = HolderKind::manual,
                  .label = "Session",
                  .start = march1At("09:00:00"),
                  .expiry = expiry,
                  .wantsDisplay = false,
                  .duration = std::nullopt};
}

// These three holders cover the kinds of session the tables need: one without an end, one ending
// an hour after adjustNow and one that ended ten minutes before it.
const Holder endless = manual(std::nullopt);
const Holder endsAt11 = manual(march1At("11:00:00"));
const Holder endedSession = manual(march1At("09:50:00"));
constexpr long long maxMinutes = std::numeric_limits<long long>::max();
constexpr long long minMinutes = std::numeric_limits<long long>::min();

struct AdjustCase {
    const char* name;
    // Null means that no session is running. Otherwise it points to a holder that must outlive the
    // table, which the constants above do.
    const Holder* session;
    long long minutes;
    Outcome outcome;
};

void checkAdjusts(std::initializer_list<AdjustCase> cases) {
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SessionAdjust::adjust(c.session, c.minutes, adjustNow), c.outcome);
    }
}

}  // namespace

TEST(SessionAdjustTest, Table) {
    // Without an end to move, a positive count starts something new and zero or less changes
    // nothing. With an end, the count is added to that end, or to the current time if the end has
    // passed: 09:50 plus 15 gives 10:15, not 10:05. A result under 60 seconds from now stops the
    // session, so from 11:00 a change of -59 leaves 10:01 and continues, while -60 leaves 10:00
    // and stops.
    checkAdjusts({
        {"none, 0", nullptr, 0, Outcome::unchanged()},
        {"none, -30", nullptr, -30, Outcome::unchanged()},
        {"none, 30", nullptr, 30, Outcome::start(AwakeDuration::minutes(30))},
        {"no end, 0", &endless, 0, Outcome::unchanged()},
        {"no end, -30", &endless, -30, Outcome::unchanged()},
        {"no end, 30", &endless, 30, Outcome::start(AwakeDuration::until(march1At("10:30:00")))},
        {"ends 11:00, 0", &endsAt11, 0, Outcome::unchanged()},
        {"ends 11:00, 30", &endsAt11, 30, Outcome::start(AwakeDuration::until(march1At("11:30:00")))},
        {"ends 11:00, -59 leaves exactly 60 s", &endsAt11, -59,
         Outcome::start(AwakeDuration::until(march1At("10:01:00")))},
        {"ends 11:00, -60", &endsAt11, -60, Outcome::stop()},
        {"ends 11:00, -61", &endsAt11, -61, Outcome::stop()},
        {"ended 09:50, 15 counts from now", &endedSession, 15,
         Outcome::start(AwakeDuration::until(march1At("10:15:00")))},
        {"ended 09:50, -5", &endedSession, -5, Outcome::stop()},
        {"ended 09:50, 1 leaves exactly 60 s", &endedSession, 1,
         Outcome::start(AwakeDuration::until(march1At("10:01:00")))},
    });
}

TEST(SessionAdjustTest, SecondsLeftBelowAMinuteStop) {
    // 59.5 s left after the change is less than a minute.
    const Holder almost = manual(adjustNow.adding(119.5));
    EXPECT_EQ(SessionAdjust::adjust(&almost, -1, adjustNow), Outcome::stop());
    // 120 seconds less one minute leaves exactly 60, which is still enough to go on.
    const Holder exactly = manual(adjustNow.adding(120));
    EXPECT_EQ(SessionAdjust::adjust(&exactly, -1, adjustNow),
              Outcome::start(AwakeDuration::until(adjustNow.adding(60))));
}

// Counts from outside may be anything a 64-bit integer holds; none may overflow.
TEST(SessionAdjustTest, ExtremeCounts) {
    // The multiplication is done in double, since the largest count times 60 doesn't fit in a long
    // long. Without a session the count is handed on as minutes and needs no conversion to
    // seconds.
    const double farSeconds = static_cast<double>(maxMinutes) * 60;
    checkAdjusts({
        {"none, largest", nullptr, maxMinutes, Outcome::start(AwakeDuration::minutes(maxMinutes))},
        {"none, smallest", nullptr, minMinutes, Outcome::unchanged()},
        {"no end, largest", &endless, maxMinutes, Outcome::start(AwakeDuration::until(adjustNow.adding(farSeconds)))},
        {"no end, smallest", &endless, minMinutes, Outcome::unchanged()},
        {"ends 11:00, largest", &endsAt11, maxMinutes,
         Outcome::start(AwakeDuration::until(march1At("11:00:00").adding(farSeconds)))},
        {"ends 11:00, smallest", &endsAt11, minMinutes, Outcome::stop()},
        {"ended, smallest", &endedSession, minMinutes, Outcome::stop()},
    });
}

TEST(SessionAdjustTest, OutcomesCompareAndHashByCaseAndPayload) {
    EXPECT_EQ(Outcome::start(AwakeDuration::minutes(30)).duration(), AwakeDuration::minutes(30));
    EXPECT_EQ(Outcome::stop().duration(), std::nullopt);
    EXPECT_NE(Outcome::stop(), Outcome::unchanged());
    // The starts of 30 and 31 minutes differ by payload; the repeated 30-minute start and the
    // repeated stop collapse, leaving four of six.
    const std::unordered_set<Outcome> outcomes = {Outcome::start(AwakeDuration::minutes(30)),
                                                  Outcome::start(AwakeDuration::minutes(31)),
                                                  Outcome::stop(),
                                                  Outcome::unchanged(),
                                                  Outcome::start(AwakeDuration::minutes(30)),
                                                  Outcome::stop()};
    EXPECT_EQ(outcomes.size(), 4u);
}
