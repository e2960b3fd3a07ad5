#include "BeamwispKit/Automation/GraceTracker.hpp"

#include "support/TestDates.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

using namespace beamwisp;
using beamwisp::test::utcDate;

namespace {

const char* const kID = "app:running:org.example.Editor";

Date at(const char* time) { return utcDate(std::string("2024-06-14T") + time + "Z"); }

}  // namespace

TEST(GraceTrackerTest, AnItemNeverSeenHoldingIsNotTracked) {
    GraceTracker tracker;
    tracker.update(kID, false, at("10:00:00"));
    EXPECT_TRUE(tracker.phases().empty());
    EXPECT_FALSE(tracker.isActive(kID, 300, at("10:00:00")));
    EXPECT_EQ(tracker.graceEnd(kID, 300), std::nullopt);
    EXPECT_FALSE(tracker.isTracking(kID));
}

TEST(GraceTrackerTest, TheGraceCountsFromTheFirstUpdateThatFoundTheConditionGone) {
    GraceTracker tracker;
    tracker.update(kID, true, at("10:00:00"));
    EXPECT_TRUE(tracker.isActive(kID, 0, at("23:00:00")));
    EXPECT_EQ(tracker.graceEnd(kID, 300), std::nullopt);
    tracker.update(kID, false, at("10:05:00"));
    tracker.update(kID, false, at("10:07:00"));
    EXPECT_EQ(tracker.phases().at(kID), GraceTracker::Phase::off(at("10:05:00")));
    EXPECT_EQ(tracker.graceEnd(kID, 300), at("10:10:00"));
    struct Case {
        const char* time;
        bool active;
    };
    for (const Case& c : {Case{"10:09:59", true}, Case{"10:10:00", false}, Case{"10:04:00", true}}) {
        SCOPED_TRACE(c.time);
        EXPECT_EQ(tracker.isActive(kID, 300, at(c.time)), c.active);
    }
    // A grace of 0 is over at once; a run-out grace stays in the map.
    EXPECT_FALSE(tracker.isActive(kID, 0, at("10:05:00")));
    EXPECT_TRUE(tracker.isTracking(kID));
    // Holding again returns to on, and a later loss starts a new grace.
    tracker.update(kID, true, at("10:08:00"));
    EXPECT_EQ(tracker.phases().at(kID), GraceTracker::Phase::on());
    tracker.update(kID, false, at("10:20:00"));
    EXPECT_EQ(tracker.graceEnd(kID, 60), at("10:21:00"));
}

TEST(GraceTrackerTest, StartGraceForgetAndPrune) {
    GraceTracker tracker;
    tracker.update("a", true, at("10:00:00"));
    tracker.startGrace("a", at("10:01:00"));
    EXPECT_EQ(tracker.phases().at("a"), GraceTracker::Phase::off(at("10:01:00")));
    tracker.startGrace("folder:once:/srv", at("10:02:00"));
    EXPECT_TRUE(tracker.isActive("folder:once:/srv", 120, at("10:03:59")));
    tracker.update("b", true, at("10:00:00"));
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

TEST(GraceTrackerTest, IdsCompareCanonically) {
    GraceTracker tracker;
    tracker.update("folder:/srv/caf\u00e9", true, at("10:00:00"));
    EXPECT_TRUE(tracker.isTracking("folder:/srv/cafe\u0301"));
    tracker.prune({"folder:/srv/cafe\u0301"});
    EXPECT_TRUE(tracker.isTracking("folder:/srv/caf\u00e9"));
}

TEST(GraceTrackerTest, EqualityAndHashCoverThePhases) {
    GraceTracker a;
    GraceTracker b;
    EXPECT_EQ(a, b);
    a.update("x", true, at("10:00:00"));
    EXPECT_NE(a, b);
    b.startGrace("x", at("10:00:00"));
    EXPECT_NE(a, b);
    a.update("x", false, at("10:00:00"));
    EXPECT_EQ(a, b);
    EXPECT_EQ(std::hash<GraceTracker>{}(a), std::hash<GraceTracker>{}(b));
    EXPECT_NE(GraceTracker::Phase::off(at("10:00:00")), GraceTracker::Phase::off(at("10:00:01")));
    EXPECT_NE(GraceTracker::Phase::off(Date{}), GraceTracker::Phase::on());
    EXPECT_EQ(GraceTracker::Phase::on().since(), std::nullopt);
}
