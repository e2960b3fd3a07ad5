/*
 * Checks the list of activity records and its hand-over from loading. Until a load finishes,
 * appended records wait in early; finishLoading puts the loaded records first and the waiting ones
 * after them, and from then on append writes to records directly. clear and replace also mark the
 * timeline as loaded, but differ in what they do with the waiting records. Expected timelines are
 * built by position: records, loaded flag, early.
 */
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

const Date kTimelineStart = utcDate("2025-03-10T09:00:00Z");

ActivityRecord timelineEvent(double seconds) {
    return {kTimelineStart.adding(seconds), Kind::started, "x", HolderKind::manual, {}};
}
ActivityRecord timelineSpan(double seconds) {
    return {kTimelineStart.adding(seconds), Kind::span, "", HolderKind::manual, kTimelineStart};
}

// The events lie one second apart, so no two of them are equal.
Records events(int count) {
    Records records;
    for (int i = 0; i < count; ++i) records.push_back(timelineEvent(i));
    return records;
}

}  // namespace

TEST(ActivityTimelineTest, RecordsBeforeTheLoadFollowTheLoadedOnes) {
    ActivityTimeline timeline;
    timeline.append({timelineEvent(10)});
    timeline.append({timelineEvent(11), timelineEvent(12)});
    EXPECT_TRUE(timeline.records.empty());

    // The waiting records keep their order, 10 before 11 and 12, although they came in separate
    // calls.
    timeline.finishLoading({timelineEvent(1), timelineEvent(2)});

    EXPECT_EQ(timeline.records,
              (Records{timelineEvent(1), timelineEvent(2), timelineEvent(10), timelineEvent(11), timelineEvent(12)}));
    EXPECT_TRUE(timeline.early.empty());
    EXPECT_TRUE(timeline.isLoaded);
    timeline.append({timelineEvent(13)});
    EXPECT_EQ(timeline.records.back(), timelineEvent(13));
}

TEST(ActivityTimelineTest, AfterClearingRecordsGoStraightToTheList) {
    ActivityTimeline timeline;
    timeline.append({timelineEvent(1)});
    // clear drops the waiting record at 1 and sets the loaded flag, so the next append does not
    // wait for a finishLoading call.
    timeline.clear();
    EXPECT_EQ(timeline, (ActivityTimeline{{}, true, {}}));
    timeline.append({timelineEvent(2)});
    EXPECT_EQ(timeline.records, Records{timelineEvent(2)});
}

TEST(ActivityTimelineTest, ReplacingMarksLoadedAndKeepsTheEarlyRecords) {
    ActivityTimeline timeline;
    timeline.append({timelineEvent(5)});
    // Unlike finishLoading, replace does not merge the waiting record at 5 into records.
    timeline.replace({timelineEvent(1)});
    EXPECT_EQ(timeline, (ActivityTimeline{{timelineEvent(1)}, true, {timelineEvent(5)}}));
}

TEST(ActivityTimelineTest, NeedsReloadPastFiveThousandEventsOnceLoaded) {
    struct Case {
        const char* name;
        bool loaded;
        int events;
        int spans;
        bool needsReload;
    };
    // Spans do not count towards the limit: 5000 events plus 300 spans are 5300 records and still
    // need no reload. Exactly 5000 events are within the limit. Before loading, the 6000 events
    // lie in early and ask for nothing.
    const Case cases[] = {
        {"5000 events and many spans", true, 5000, 300, false},
        {"5001 events", true, 5001, 0, true},
        {"never before loading", false, 6000, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ActivityTimeline timeline;
        Records records = events(c.events);
        for (int i = 0; i < c.spans; ++i) records.push_back(timelineSpan(i));
        if (c.loaded) {
            timeline.finishLoading(records);
        } else {
            timeline.append(records);
        }
        EXPECT_EQ(timeline.needsReload(), c.needsReload);
    }
}

TEST(ActivityTimelineTest, EqualityAndHashCoverAllThreeFields) {
    const ActivityTimeline base{{timelineEvent(1)}, true, {timelineEvent(2)}};
    // Each variant differs from base in exactly one field, so an equality that skipped a field
    // would fail for one of them. The set then holds base and its three variants.
    const ActivityTimeline variants[] = {{{timelineEvent(3)}, true, {timelineEvent(2)}},
                                         {{timelineEvent(1)}, false, {timelineEvent(2)}},
                                         {{timelineEvent(1)}, true, {}}};
    std::unordered_set<ActivityTimeline> set{base};
    for (const auto& variant : variants) {
        EXPECT_NE(variant, base);
        set.insert(variant);
    }
    EXPECT_EQ(set.size(), 4u);
}
