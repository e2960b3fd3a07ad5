#include "BeamwispKit/Activity/ActivityTimeline.hpp"

#include "ActivityRecordPrinting.hpp"
#include "support/TestDates.hpp"

#include <gtest/gtest.h>

#include <unordered_set>

using namespace beamwisp;
using beamwisp::test::utcDate;
using Kind = ActivityRecord::Kind;

namespace {

using Records = std::vector<ActivityRecord>;

const Date t0 = utcDate("2025-03-10T09:00:00Z");

ActivityRecord event(double seconds) { return {t0.adding(seconds), Kind::started, "x", HolderKind::manual, {}}; }
ActivityRecord span(double seconds) { return {t0.adding(seconds), Kind::span, "", HolderKind::manual, t0}; }

Records events(int count) {
    Records records;
    for (int i = 0; i < count; ++i) records.push_back(event(i));
    return records;
}

}  // namespace

TEST(ActivityTimelineTest, RecordsBeforeTheLoadFollowTheLoadedOnes) {
    ActivityTimeline timeline;
    timeline.append({event(10)});
    timeline.append({event(11), event(12)});
    EXPECT_TRUE(timeline.records.empty());

    timeline.finishLoading({event(1), event(2)});

    EXPECT_EQ(timeline.records, (Records{event(1), event(2), event(10), event(11), event(12)}));
    EXPECT_TRUE(timeline.early.empty());
    EXPECT_TRUE(timeline.isLoaded);
    timeline.append({event(13)});
    EXPECT_EQ(timeline.records.back(), event(13));
}

TEST(ActivityTimelineTest, AfterClearingRecordsGoStraightToTheList) {
    ActivityTimeline timeline;
    timeline.append({event(1)});
    timeline.clear();
    EXPECT_EQ(timeline, (ActivityTimeline{{}, true, {}}));
    timeline.append({event(2)});
    EXPECT_EQ(timeline.records, Records{event(2)});
}

TEST(ActivityTimelineTest, ReplacingMarksLoadedAndKeepsTheEarlyRecords) {
    ActivityTimeline timeline;
    timeline.append({event(5)});
    timeline.replace({event(1)});
    EXPECT_EQ(timeline, (ActivityTimeline{{event(1)}, true, {event(5)}}));
}

TEST(ActivityTimelineTest, NeedsReloadPastFiveThousandEventsOnceLoaded) {
    struct Case {
        const char* name;
        bool loaded;
        int events;
        int spans;
        bool needsReload;
    };
    const Case cases[] = {
        {"5000 events and many spans", true, 5000, 300, false},
        {"5001 events", true, 5001, 0, true},
        {"never before loading", false, 6000, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ActivityTimeline timeline;
        Records records = events(c.events);
        for (int i = 0; i < c.spans; ++i) records.push_back(span(i));
        if (c.loaded) {
            timeline.finishLoading(records);
        } else {
            timeline.append(records);
        }
        EXPECT_EQ(timeline.needsReload(), c.needsReload);
    }
}

TEST(ActivityTimelineTest, EqualityAndHashCoverAllThreeFields) {
    const ActivityTimeline base{{event(1)}, true, {event(2)}};
    const ActivityTimeline variants[] = {
        {{event(3)}, true, {event(2)}}, {{event(1)}, false, {event(2)}}, {{event(1)}, true, {}}};
    std::unordered_set<ActivityTimeline> set{base};
    for (const auto& variant : variants) {
        EXPECT_NE(variant, base);
        set.insert(variant);
    }
    EXPECT_EQ(set.size(), 4u);
}
