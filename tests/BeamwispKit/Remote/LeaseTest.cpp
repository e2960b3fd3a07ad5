/*
 * Checks a single Lease on its own: the ttl limits, the expiry and holder derived from its fields,
 * its JSON form and its equality. Lease::make clamps the ttl, while fromJSON keeps the number it
 * reads, so a decoded lease can hold a ttl outside ttlRange.
 */
#include "BeamwispKit/Remote/Lease.hpp"

#include "support/ExpectThrows.hpp"
#include "support/TestDates.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <unordered_set>

using namespace beamwisp;
using beamwisp::test::utcDate;

TEST(LeaseTest, TTLIsClampedIntoRange) {
    struct Case {
        long long ttl;
        long long clamped;
    };
    // Both limits are inside the range: 5 and 86400 pass unchanged, while 4 and 86401 are moved to
    // the nearest limit. The extreme values check that clamping does not overflow.
    const Case cases[] = {
        {std::numeric_limits<long long>::min(), 5},
        {-30, 5},
        {0, 5},
        {4, 5},
        {5, 5},
        {300, 300},
        {86400, 86400},
        {86401, 86400},
        {std::numeric_limits<long long>::max(), 86400},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ttl);
        EXPECT_EQ(Lease::clampTTL(c.ttl), c.clamped);
        EXPECT_EQ(Lease::make("a", "A", c.ttl, Date{}, false).ttl, c.clamped);
    }
    EXPECT_EQ(Lease::ttlRange, (ClosedRange<long long>{5, 86400}));
    EXPECT_EQ(Lease::defaultTTL, 300);
}

TEST(LeaseTest, AMadeLeaseMakesItsHolder) {
    const Date noon = utcDate("2025-03-01T12:00:00Z");
    const Lease lease = Lease::make("build-42", "make release", 60, noon, true);
    EXPECT_EQ(lease.start, noon);
    EXPECT_EQ(lease.lastBeat, noon);
    EXPECT_EQ(lease.expiry(), utcDate("2025-03-01T12:01:00Z"));
    EXPECT_EQ(lease.holderID(), "lease:build-42");
    // The expiry itself is excluded: live at 12:00:59, no longer at 12:01:00.
    EXPECT_TRUE(lease.isLive(utcDate("2025-03-01T12:00:59Z")));
    EXPECT_FALSE(lease.isLive(utcDate("2025-03-01T12:01:00Z")));
    EXPECT_EQ(lease.holder(), (Holder{.id = "lease:build-42",
                                      .kind = HolderKind::lease,
                                      .label = "make release",
                                      .start = noon,
                                      .expiry = utcDate("2025-03-01T12:01:00Z"),
                                      .wantsDisplay = true,
                                      .duration = std::nullopt}));
}

TEST(LeaseTest, JSONFormKeepsTheTTLAsWritten) {
    const Lease lease = Lease::make("build/42", "make", 60, utcDate("2025-03-01T12:00:00Z"), false);
    EXPECT_EQ(JSONCoding::write(lease.toJSON(JSONDateForm::iso8601), {.sortedKeys = true, .escapeSlashes = false}),
              R"({"id":"build/42","label":"make","lastBeat":"2025-03-01T12:00:00Z","start":"2025-03-01T12:00:00Z",)"
              R"("ttl":60,"wantsDisplay":false})");
    // The second date form must restore an equal lease as well, provided that writing and reading
    // use the same form.
    EXPECT_EQ(Lease::fromJSON(lease.toJSON(JSONDateForm::secondsSince2001), JSONDateForm::secondsSince2001), lease);

    // Also carries an unknown key, which reading ignores.
    const OrderedJSON unclamped = JSONCoding::read(
        R"({"id":"a","label":"A","ttl":1,"start":"2025-03-01T12:00:00Z","lastBeat":"2025-03-01T12:00:00Z",)"
        R"("wantsDisplay":true,"extra":0})");
    EXPECT_EQ(Lease::fromJSON(unclamped, JSONDateForm::iso8601).ttl, 1);

    // Every field is required, with no defaults on reading.
    for (const char* key : {"id", "label", "ttl", "start", "lastBeat", "wantsDisplay"}) {
        SCOPED_TRACE(key);
        // A fresh copy each round, so exactly one key is missing.
        OrderedJSON missing = unclamped;
        missing.remove(key);
        test::expectThrows<JSONDecodingError>([&] { Lease::fromJSON(missing, JSONDateForm::iso8601); });
    }
}

TEST(LeaseTest, LeasesCompareAndHashFieldByField) {
    const Lease a = Lease::make("a", "A", 60, Date{}, false);
    Lease renewed = a;
    // One differing field is enough to keep both leases in the set, while the repeated "a"
    // collapses.
    renewed.lastBeat = Date{1};
    const std::unordered_set<Lease> leases = {a, renewed, a};
    EXPECT_EQ(leases.size(), 2u);
}
