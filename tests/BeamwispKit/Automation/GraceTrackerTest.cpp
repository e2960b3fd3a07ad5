/*
 * Checks how something that stopped holding stays active for a while longer. The tracker keeps a
 * phase per id: on while updates find it holding, then off with the time of the loss. The length
 * of the grace is passed with each question instead of being stored, so one loss can be judged
 * against different lengths. Entries stay until they are forgotten or pruned.
 */
#include "BeamwispKit/Automation/GraceTracker.hpp"

#include "support/TestDates.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

using namespace beamwisp;
using beamwisp::test::utcDate;
using beamwisp::test::utcJune14;

namespace {

const char* const kHolderID = "app:running:org.example.Editor";

}  // namespace

// A false update for an unknown id adds no entry; otherwise something that never held would be
// given a grace.
TEST(GraceTrackerTest, AnItemNeverSeenHoldingIsNotTracked) {
    GraceTracker tracker;
    tracker.update(kHolderID, false, utcJune14("10:00:00"));
    EXPECT_TRUE(tracker.phases().empty());
    EXPECT_FALSE(tracker.isActive(kHolderID, 300, utcJune14("10:00:00")));
    EXPECT_EQ(tracker.graceEnd(kHolderID, 300), std::nullopt);
    EXPECT_FALSE(tracker.isTracking(kHolderID));
}

// The second false update, at 10:07, must not move the start: 10:05 plus 300 seconds ends at
// 10:10. That moment itself is no longer active, while a time before the loss, such as 10:04,
// still is.
TEST(GraceTrackerTest, TheGraceCountsFromTheFirstUpdateThatFoundTheConditionGone) {
    GraceTracker tracker;
    tracker.update(kHolderID, true, utcJune14("10:00:00"));
    EXPECT_TRUE(tracker.isActive(kHolderID, 0, utcJune14("23:00:00")));
    EXPECT_EQ(tracker.graceEnd(kHolderID, 300), std::nullopt);
    tracker.update(kHolderID, false, utcJune14("10:05:00"));
    tracker.update(kHolderID, false, utcJune14("10:07:00"));
    EXPECT_EQ(tracker.phases().at(kHolderID), GraceTracker::Phase::off(utcJune14("10:05:00")));
    EXPECT_EQ(tracker.graceEnd(kHolderID, 300), utcJune14("10:10:00"));
    struct Case {
        const char* time;
        bool active;
    };
    for (const Case& c : {Case{"10:09:59", true}, Case{"10:10:00", false}, Case{"10:04:00", true}}) {
        SCOPED_TRACE(c.time);
        EXPECT_EQ(tracker.isActive(kHolderID, 300, utcJune14(c.time)), c.active);
    }
    // A grace of 0 is over at once; a run-out grace stays in the map.
    EXPECT_FALSE(tracker.isActive(kHolderID, 0, utcJune14("10:05:00")));
    EXPECT_TRUE(tracker.isTracking(kHolderID));
    // Holding again returns to on, and a later loss starts a new grace.
    tracker.update(kHolderID, true, utcJune14("10:08:00"));
    EXPECT_EQ(tracker.phases().at(kHolderID), GraceTracker::Phase::on());
    tracker.update(kHolderID, false, utcJune14("10:20:00"));
    EXPECT_EQ(tracker.graceEnd(kHolderID, 60), utcJune14("10:21:00"));
}

// startGrace() also works for an id not seen before. prune() takes the ids to keep, not those to
// remove, and naming "c" adds nothing, so one entry is left.
TEST(GraceTrackerTest, StartGraceForgetAndPrune) {
    GraceTracker tracker;
    tracker.update("a", true, utcJune14("10:00:00"));
    tracker.startGrace("a", utcJune14("10:01:00"));
    EXPECT_EQ(tracker.phases().at("a"), GraceTracker::Phase::off(utcJune14("10:01:00")));
    tracker.startGrace("folder:once:/srv", utcJune14("10:02:00"));
    EXPECT_TRUE(tracker.isActive("folder:once:/srv", 120, utcJune14("10:03:59")));
    tracker.update("b", true, utcJune14("10:00:00"));
    tracker.forget("never seen");
    EXPECT_EQ(tracker.phases().size(), 3U);
    tracker.forget("a");
    EXPECT_FALSE(tracker.isTracking("a"));
    tracker.prune({"b", "c"});
    EXPECT_EQ(tracker.phases().size(), 1U);
    EXPECT_TRUE(tracker.isTracking("b"));
    tracker.prune({});
    EXPECT_TRUE(tracker.phases().empty());
}

// The accented letter is written as one code point and as a plain e with a combining accent. The
// bytes differ, but both must find the same entry.
TEST(GraceTrackerTest, IdsCompareCanonically) {
    GraceTracker tracker;
    tracker.update("folder:/srv/caf\u00e9", true, utcJune14("10:00:00"));
    EXPECT_TRUE(tracker.isTracking("folder:/srv/cafe\u0301"));
    tracker.prune({"folder:/srv/cafe\u0301"});
    EXPECT_TRUE(tracker.isTracking("folder:/srv/caf\u00e9"));
}

// How a phase was reached does not count: one tracker goes on and then off, the other straight to
// off at the same time, and they end up equal with equal hashes.
TEST(GraceTrackerTest, EqualityAndHashCoverThePhases) {
    GraceTracker a;
    GraceTracker b;
    EXPECT_EQ(a, b);
    a.update("x", true, utcJune14("10:00:00"));
    EXPECT_NE(a, b);
    b.startGrace("x", utcJune14("10:00:00"));
    EXPECT_NE(a, b);
    a.update("x", false, utcJune14("10:00:00"));
    EXPECT_EQ(a, b);
    EXPECT_EQ(std::hash<GraceTracker>{}(a), std::hash<GraceTracker>{}(b));
    EXPECT_NE(GraceTracker::Phase::off(utcJune14("10:00:00")), GraceTracker::Phase::off(utcJune14("10:00:01")));
    // Even with a default date, off stays distinct from on, which has no date.
    EXPECT_NE(GraceTracker::Phase::off(Date{}), GraceTracker::Phase::on());
    EXPECT_EQ(GraceTracker::Phase::on().since(), std::nullopt);
}
