/*
 * Drives a LeaseBook through acquire, heartbeat, release and expire, then checks both what the
 * book stores and which holders it shows. Calls that depend on the time take it as an argument, so
 * the tests never wait and can step exactly onto an expiry. A lapsed lease disappears from
 * holders() at once but stays stored, and still counts for nextExpiry(), until a heartbeat or
 * expire() sweeps it. Acquire can therefore still renew it in place, keeping its first start.
 */
#include "BeamwispKit/Remote/LeaseBook.hpp"

#include "support/TestDates.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <unordered_set>

using namespace beamwisp;
using beamwisp::test::utcDate;

namespace {

// The common origin for the relative times below. Tests give offsets in seconds from here, so an
// expiry can be checked by adding the ttl to the last beat.
const Date leaseNoon = utcDate("2025-03-01T12:00:00Z");

Date afterLeaseNoon(double secondsAfterNoon) { return leaseNoon.adding(secondsAfterNoon); }

// Keeps the order in which the book returns its holders, so comparing the result checks the
// sorting as well as the membership.
std::vector<std::string> holderIDs(const LeaseBook& book, Date date) {
    std::vector<std::string> ids;
    for (const Holder& holder : book.holders(date)) ids.push_back(holder.id);
    return ids;
}

// Keeps the given order too, which lets the expire tests check the order of removal.
std::vector<std::string> leaseIDs(const std::vector<Lease>& leases) {
    std::vector<std::string> result;
    for (const Lease& lease : leases) result.push_back(lease.id);
    return result;
}

}  // namespace

// One lease through its life, with the holders that each moment shows.
TEST(LeaseBookTest, Timeline) {
    // All steps act on this one book, so each row depends on the rows before it and cannot be
    // moved or dropped alone.
    LeaseBook book;
    struct Step {
        const char* name;
        // Counted from noon, not from the previous step.
        double seconds;
        std::function<void(LeaseBook&, Date)> action;
        std::vector<std::string> live;  // holders right after the step
        std::optional<Date> nextExpiry;
    };
    // An absent ttl keeps the stored one: the renewal at 130 s still uses 60 s and so ends at 190
    // s.
    const auto acquire = [](std::optional<long long> ttl) {
        return [ttl](LeaseBook& b, Date now) { b.acquire("job", "Job", ttl, std::nullopt, now); };
    };
    // The flag tells whether the heartbeat should find a live lease. At 230 s the 30 s lease taken
    // at 200 s has just run out, so the answer is nullopt.
    const auto heartbeat = [](bool answers) {
        return [answers](LeaseBook& b, Date now) {
            EXPECT_EQ(b.heartbeat("job", std::nullopt, now).has_value(), answers);
        };
    };
    // Expects exactly these ids back from the sweep. An empty list means that nothing had lapsed
    // yet.
    const auto expire = [](std::vector<std::string> removed) {
        return [removed](LeaseBook& b, Date now) { EXPECT_EQ(leaseIDs(b.expire(now)), removed); };
    };
    const auto nothing = [](LeaseBook&, Date) {};
    // A lease is live strictly before its expiry, which is the last beat plus the ttl. The
    // heartbeat at 59 s moves the expiry from 60 to 59 + 60 = 119 s, and at 119 s sharp the holder
    // is gone.
    const Step steps[] = {
        {"acquired for a minute", 0, acquire(60), {"lease:job"}, afterLeaseNoon(60)},
        {"live a second before its expiry", 59, nothing, {"lease:job"}, afterLeaseNoon(60)},
        {"renewed a second before its expiry", 59, heartbeat(true), {"lease:job"}, afterLeaseNoon(119)},
        {"lapsed at its expiry", 119, nothing, {}, afterLeaseNoon(119)},
        // Still stored: its past expiry is still the next one.
        {"not yet swept", 130, nothing, {}, afterLeaseNoon(119)},
        {"renewed in place by acquire", 130, acquire(std::nullopt), {"lease:job"}, afterLeaseNoon(190)},
        {"expire before the expiry removes nothing", 189, expire({}), {"lease:job"}, afterLeaseNoon(190)},
        {"expire at the expiry removes it", 190, expire({"job"}), {}, std::nullopt},
        {"acquired anew", 200, acquire(30), {"lease:job"}, afterLeaseNoon(230)},
        {"heartbeat at the expiry sweeps it", 230, heartbeat(false), {}, std::nullopt},
        {"acquired again", 240, acquire(30), {"lease:job"}, afterLeaseNoon(270)},
        {"released while live", 250, [](LeaseBook& b, Date) { EXPECT_TRUE(b.release("job")); }, {}, std::nullopt},
        {"released again", 250, [](LeaseBook& b, Date) { EXPECT_FALSE(b.release("job")); }, {}, std::nullopt},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        step.action(book, afterLeaseNoon(step.seconds));
        // Reads the book at the moment of the action, so a lease that ends exactly then must
        // already be hidden.
        EXPECT_EQ(holderIDs(book, afterLeaseNoon(step.seconds)), step.live);
        EXPECT_EQ(book.nextExpiry(), step.nextExpiry);
    }
}

TEST(LeaseBookTest, RenewalKeepsTheFirstStart) {
    LeaseBook book;
    book.acquire("job", "Job", 60, true, afterLeaseNoon(0));
    // Lapsed but not swept: acquire renews it in place.
    const Lease renewed = book.acquire("job", std::nullopt, std::nullopt, std::nullopt, afterLeaseNoon(300));
    // The start survives even a gap: the lease lapsed at 60 s and was renewed at 300 s, yet it
    // still counts from 0 s.
    EXPECT_EQ(renewed.start, afterLeaseNoon(0));
    EXPECT_EQ(renewed.lastBeat, afterLeaseNoon(300));
    EXPECT_EQ(book.holders(afterLeaseNoon(300)).front().start, afterLeaseNoon(0));
    const std::optional<Lease> beat = book.heartbeat("job", std::nullopt, afterLeaseNoon(330));
    ASSERT_TRUE(beat);
    EXPECT_EQ(beat->start, afterLeaseNoon(0));
    // The ttl of 60 given at the first acquire carries through both renewals: 330 + 60 = 390.
    EXPECT_EQ(beat->expiry(), afterLeaseNoon(390));
    // The heartbeat returns the lease as it is now stored, not the state before the beat.
    EXPECT_EQ(*book.lease("job"), *beat);
}

TEST(LeaseBookTest, AcquireFillsAndReplacesFields) {
    struct Case {
        const char* name;
        // Selects between creating a lease and renewing one, because the same absent arguments
        // mean defaults in the first case and "keep the old value" in the second.
        bool stored;  // "job" labelled "Old", ttl 90, wanting the display, acquired at noon
        std::optional<std::string> label;
        std::optional<long long> ttl;
        std::optional<bool> wantsDisplay;
        Lease result;  // acquired at noon + 10 s
    };
    // The last beat is fixed at noon + 10 s since every case acquires then. The start varies: 10 s
    // for a new lease, 0 s for a renewed one.
    const auto lease = [](std::string label, long long ttl, Date start, bool display) {
        return Lease{.id = "job",
                     .label = std::move(label),
                     .ttl = ttl,
                     .start = start,
                     .lastBeat = afterLeaseNoon(10),
                     .wantsDisplay = display};
    };
    // A new lease without a label takes its id as label, but an explicit empty label stays empty.
    // On an existing lease an empty label counts as no label and "Old" remains. The ttl defaults
    // to 300 for a new lease and is clamped to 5 through 86400 in both cases, so -30 becomes 5 and
    // 100000 becomes 86400.
    const Case cases[] = {
        {"new without anything", false, std::nullopt, std::nullopt, std::nullopt,
         lease("job", 300, afterLeaseNoon(10), false)},
        {"new with an empty label", false, "", std::nullopt, std::nullopt, lease("", 300, afterLeaseNoon(10), false)},
        {"new with everything", false, "Build", 60, true, lease("Build", 60, afterLeaseNoon(10), true)},
        {"new with ttl 1", false, std::nullopt, 1, std::nullopt, lease("job", 5, afterLeaseNoon(10), false)},
        {"new with ttl 0", false, std::nullopt, 0, std::nullopt, lease("job", 5, afterLeaseNoon(10), false)},
        {"new with ttl -30", false, std::nullopt, -30, std::nullopt, lease("job", 5, afterLeaseNoon(10), false)},
        {"new with ttl 100000", false, std::nullopt, 100000, std::nullopt,
         lease("job", 86400, afterLeaseNoon(10), false)},
        {"existing without anything", true, std::nullopt, std::nullopt, std::nullopt,
         lease("Old", 90, afterLeaseNoon(0), true)},
        {"existing with an empty label", true, "", std::nullopt, std::nullopt,
         lease("Old", 90, afterLeaseNoon(0), true)},
        {"existing with everything", true, "New", 120, false, lease("New", 120, afterLeaseNoon(0), false)},
        {"existing with ttl 3", true, std::nullopt, 3, std::nullopt, lease("Old", 5, afterLeaseNoon(0), true)},
        {"existing with ttl 100000", true, std::nullopt, 100000, std::nullopt,
         lease("Old", 86400, afterLeaseNoon(0), true)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LeaseBook book;
        // With a ttl of 90 this lease is still live at 10 s, so the acquire below renews a running
        // lease.
        if (c.stored) book.acquire("job", "Old", 90, true, afterLeaseNoon(0));
        EXPECT_EQ(book.acquire("job", c.label, c.ttl, c.wantsDisplay, afterLeaseNoon(10)), c.result);
        // A renewal must not leave a second lease beside the first.
        EXPECT_EQ(book.leases().size(), 1u);
        EXPECT_EQ(*book.lease("job"), c.result);
    }
}

TEST(LeaseBookTest, HeartbeatReplacesOnlyTheTTLAndTheBeat) {
    struct Case {
        const char* name;
        std::optional<long long> ttl;
        long long stored;
    };
    // A ttl sent with a heartbeat is stored for later beats and goes through the same clamping as
    // in acquire, so 3 becomes 5.
    const Case cases[] = {{"no ttl keeps it", std::nullopt, 90}, {"ttl 3", 3, 5}, {"ttl 600", 600, 600}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LeaseBook book;
        book.acquire("job", "Job", 90, true, afterLeaseNoon(0));
        const std::optional<Lease> beat = book.heartbeat("job", c.ttl, afterLeaseNoon(30));
        ASSERT_TRUE(beat);
        EXPECT_EQ(*beat, (Lease{.id = "job",
                                .label = "Job",
                                .ttl = c.stored,
                                .start = afterLeaseNoon(0),
                                .lastBeat = afterLeaseNoon(30),
                                .wantsDisplay = true}));
    }
    // Unlike acquire, a heartbeat for an unknown id creates nothing, so a client whose lease was
    // swept has to acquire again.
    LeaseBook book;
    EXPECT_EQ(book.heartbeat("nobody", 60, afterLeaseNoon(0)), std::nullopt);
    EXPECT_TRUE(book.leases().empty());
}

TEST(LeaseBookTest, HeartbeatSweepsEveryLapsedLease) {
    LeaseBook book;
    book.acquire("short", std::nullopt, 5, std::nullopt, afterLeaseNoon(0));
    book.acquire("long", std::nullopt, 600, std::nullopt, afterLeaseNoon(0));
    // At 5 s "short" is exactly at its expiry. A heartbeat for "long" removes it too, although the
    // call names another id.
    ASSERT_TRUE(book.heartbeat("long", std::nullopt, afterLeaseNoon(5)));
    EXPECT_EQ(book.lease("short"), nullptr);
    // Acquire leaves the lapsed leases of other ids alone.
    book.acquire("short", std::nullopt, 5, std::nullopt, afterLeaseNoon(10));
    // The second "short" ran out at 10 + 5 = 15 s, so it is lapsed here but still found by lease()
    // and counted among the three.
    book.acquire("other", std::nullopt, 5, std::nullopt, afterLeaseNoon(20));
    EXPECT_NE(book.lease("short"), nullptr);
    EXPECT_EQ(book.leases().size(), 3u);
}

TEST(LeaseBookTest, ExpireOrdersByTheCanonicalIds) {
    LeaseBook book;
    // "e" + U+0301 is é decomposed: its bytes sort before "f", its composed form after.
    for (const char* id : {"b", "a", "ab", "f", "e\u0301", "Z", "live"}) {
        // Only "live" gets 600 s, so it alone must outlast the sweep at 60 s. The ids go in
        // unsorted, so insertion order cannot pass for the expected order.
        book.acquire(id, std::nullopt, std::string_view(id) == "live" ? 600 : 60, std::nullopt, afterLeaseNoon(0));
    }
    // Uppercase sorts before lowercase and a prefix before the longer id, hence "Z", "a", "ab".
    // The id comes back in the spelling it was acquired with, even though it is ordered by its
    // composed form.
    EXPECT_EQ(leaseIDs(book.expire(afterLeaseNoon(60))),
              (std::vector<std::string>{"Z", "a", "ab", "b", "f", "e\u0301"}));
    EXPECT_EQ(book.leases().size(), 1u);
    // A repeated sweep at the same moment finds nothing, so each lapsed lease is reported once.
    EXPECT_TRUE(book.expire(afterLeaseNoon(60)).empty());
}

TEST(LeaseBookTest, CanonicallyEqualIdsNameOneLease) {
    LeaseBook book;
    book.acquire("caf\u00E9", "Coffee", 60, std::nullopt, afterLeaseNoon(0));
    // The id is spelled here with a separate combining accent, so the bytes differ from those
    // acquired but the lease must still be found.
    const std::optional<Lease> beat = book.heartbeat("cafe\u0301", std::nullopt, afterLeaseNoon(30));
    ASSERT_TRUE(beat);
    // The lease keeps the id it was acquired with.
    EXPECT_EQ(beat->id, "caf\u00E9");
    book.acquire("cafe\u0301", "Tea", std::nullopt, std::nullopt, afterLeaseNoon(40));
    EXPECT_EQ(book.leases().size(), 1u);
    // The label changes to "Tea", but the holder id is still built from the first spelling, so it
    // stays stable for whoever watches it.
    EXPECT_EQ(holderIDs(book, afterLeaseNoon(40)), std::vector<std::string>{"lease:caf\u00E9"});
    EXPECT_EQ(book.lease("caf\u00E9")->label, "Tea");
    EXPECT_TRUE(book.release("cafe\u0301"));
    EXPECT_TRUE(book.leases().empty());
}

TEST(LeaseBookTest, HoldersByStartThenId) {
    LeaseBook book;
    book.acquire("z", "Z", 3600, true, utcDate("2025-03-01T10:00:00Z"));
    book.acquire("y", "Y", 7200, std::nullopt, utcDate("2025-03-01T09:00:00Z"));
    book.acquire("b", "B", 7200, std::nullopt, utcDate("2025-03-01T10:00:00Z"));
    book.acquire("a", "A", 60, std::nullopt, utcDate("2025-03-01T09:30:00Z"));
    const Date now = utcDate("2025-03-01T10:30:00Z");
    // "y" started first, at 09:00. "b" and "z" both started at 10:00, so the id decides. "a" ended
    // at 09:31 and is left out.
    EXPECT_EQ(holderIDs(book, now), (std::vector<std::string>{"lease:y", "lease:b", "lease:z"}));
    const Holder z = book.holders(now).back();
    EXPECT_EQ(z, (Holder{.id = "lease:z",
                         .kind = HolderKind::lease,
                         .label = "Z",
                         .start = utcDate("2025-03-01T10:00:00Z"),
                         .expiry = utcDate("2025-03-01T11:00:00Z"),
                         .wantsDisplay = true,
                         .duration = std::nullopt}));
    // Reading the holders changes nothing, lapsed "a" included.
    EXPECT_EQ(book.leases().size(), 4u);
    // Sorted here so that the check does not depend on the order in which the book returns its
    // dates. "y" and "z" both end at 11:00 and that date appears twice, so duplicates are kept.
    std::vector<Date> expiries = book.expiryDates();
    std::sort(expiries.begin(), expiries.end());
    EXPECT_EQ(expiries, (std::vector<Date>{utcDate("2025-03-01T09:31:00Z"), utcDate("2025-03-01T11:00:00Z"),
                                           utcDate("2025-03-01T11:00:00Z"), utcDate("2025-03-01T12:00:00Z")}));
    EXPECT_EQ(book.nextExpiry(), utcDate("2025-03-01T09:31:00Z"));
    EXPECT_TRUE(LeaseBook().expiryDates().empty());
}

TEST(LeaseBookTest, BooksCompareAndHashByTheirLeases) {
    LeaseBook a;
    LeaseBook b;
    // The two books take the same leases in opposite order, which must affect neither equality nor
    // hash.
    a.acquire("x", "X", 60, std::nullopt, afterLeaseNoon(0));
    a.acquire("y", "Y", 60, std::nullopt, afterLeaseNoon(0));
    b.acquire("y", "Y", 60, std::nullopt, afterLeaseNoon(0));
    b.acquire("x", "X", 60, std::nullopt, afterLeaseNoon(0));
    EXPECT_EQ(a, b);
    EXPECT_EQ(std::hash<LeaseBook>{}(a), std::hash<LeaseBook>{}(b));
    // Moves only the last beat of "x" by one second, which is enough to make the books differ.
    b.heartbeat("x", std::nullopt, afterLeaseNoon(1));
    EXPECT_NE(a, b);
    // The second "a" is a duplicate, which leaves a, the changed b and the empty book.
    const std::unordered_set<LeaseBook> books = {a, b, a, LeaseBook()};
    EXPECT_EQ(books.size(), 3u);
}
