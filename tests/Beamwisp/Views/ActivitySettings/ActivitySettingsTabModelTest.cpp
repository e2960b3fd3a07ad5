/*
 * Checks what the activity settings tab shows and clears, over a log that reads a store in a
 * temporary folder. A test first fills the store and starts the log through load(), then builds
 * the tab on that log and reads its rows, totals, chart state and paging. The log works on a file
 * queue of its own beside the fixture's queue, so both have to be settled together before a result
 * can be relied on.
 */
#include "Beamwisp/Views/ActivitySettings/ActivitySettingsTabModel.hpp"

#include "Beamwisp/Services/Activity/ActivityLogModel.hpp"
#include "support/Beamwisp/KeepAwakeModelFixture.hpp"
#include "support/Beamwisp/QueueGate.hpp"
#include "support/TemporaryFolder.hpp"
#include "support/TestDates.hpp"

#include <gtest/gtest.h>

#include <set>

namespace beamwisp {
namespace {

using Kind = ActivityRecord::Kind;

// The tab over a real activity log on a temporary store, in UTC and US English.
class ActivitySettingsTabModelTest : public test::KeepAwakeModelFixture {
protected:
    // Folder, store and log are declared in the order they depend on each other: the store's
    // initializer takes the folder's path, and the log's takes the store.
    test::TemporaryFolder folder;
    std::shared_ptr<ActivityStore> store =
        std::make_shared<ActivityStore>(folder.path() / "Activity", Calendar(TimeZone::utc(), Locale("en_US")));
    ActivityLogModel log{store, ActivityLogModel::Surroundings{clock, queue}};

    void SetUp() override { started(); }
    void TearDown() override {
        // The log is stopped and the queue emptied while the store and folder still exist, since
        // members are destroyed only after TearDown.
        log.stop();
        settle();
    }
    // Starts the log on what the store holds.
    void load(const std::vector<ActivityRecord>& records) {
        // Appended before the log starts, so the records come to it from the store as an earlier
        // run's history would.
        store->append(records);
        log.start(*model);
        settleAll();
    }
    // A failed ASSERT here leaves only this function; the calling test goes on.
    void settleAll() { ASSERT_TRUE(test::settleTogether(log.fileQueue(), queue)); }
    // Counts back from the fixture's clock, so two calls with the same arguments give identical
    // records. The end is absent because the event is a moment and not a span.
    ActivityRecord event(double secondsAgo, std::string detail = "Build") const {
        return ActivityRecord{now().adding(-secondsAgo), Kind::started, std::move(detail), HolderKind::process,
                              std::nullopt};
    }
    std::vector<std::string> rowIds(ActivitySettingsTabModel& tab) const {
        std::vector<std::string> ids;
        for (int i = 0; i < tab.rows()->rowCount(); ++i)
            ids.push_back(tab.rows()->index(i).data(ActivityRowsModel::rowIdRole).toString().toStdString());
        return ids;
    }
};

TEST_F(ActivitySettingsTabModelTest, AnEmptyHistory) {
    load({});
    ActivitySettingsTabModel tab(log, clock);
    EXPECT_TRUE(tab.empty());
    EXPECT_TRUE(tab.chartEmpty());
    EXPECT_FALSE(tab.legendVisible());
    EXPECT_EQ(tab.totalText(), QStringLiteral("0m awake"));
    EXPECT_EQ(tab.dayLabels(), (QStringList{"Sat", "Sun", "Mon", "Tue", "Wed", "Thu", "Fri"}));
    // With nothing to clear, the question is not even asked.
    tab.requestClear();
    EXPECT_FALSE(tab.confirmingClear());
}

TEST_F(ActivitySettingsTabModelTest, APageAtATime) {
    std::vector<ActivityRecord> events;
    // One event a minute, from 1 to 150 minutes ago, with "Build 0" the newest. That is more than
    // one page of 100 and less than two.
    for (int i = 0; i < 150; ++i) events.push_back(event(60.0 * (i + 1), "Build " + std::to_string(i)));
    load(events);
    ASSERT_EQ(log.recentEvents().size(), 150U);
    ActivitySettingsTabModel tab(log, clock);
    EXPECT_EQ(tab.rows()->rowCount(), 100);
    EXPECT_TRUE(tab.showsEarlier());
    const auto firstPage = rowIds(tab);
    tab.showEarlier();
    EXPECT_EQ(tab.rows()->rowCount(), 150);
    EXPECT_FALSE(tab.showsEarlier());
    // The limit is not cut down to the 150 rows there are.
    EXPECT_EQ(tab.limit(), 300);
    // The rows shown before keep their ids.
    EXPECT_TRUE(std::equal(firstPage.begin(), firstPage.end(), rowIds(tab).begin()));
}

TEST_F(ActivitySettingsTabModelTest, IdenticalEventsAreTwoRows) {
    load({event(120), event(120), event(60, "Other")});
    ActivitySettingsTabModel tab(log, clock);
    const auto ids = rowIds(tab);
    ASSERT_EQ(ids.size(), 3U);
    EXPECT_EQ(std::set<std::string>(ids.begin(), ids.end()).size(), 3U);
    // The newest event, "Other", is row 0. The two identical ones follow and are numbered from the
    // bottom up: the last row keeps the plain id and the one above it gets "#2".
    EXPECT_EQ(ids[2] + "#2", ids[1]);
}

TEST_F(ActivitySettingsTabModelTest, ClearingAfterConfirmationOnly) {
    // One hour of manual time, from 7200 s to 3600 s ago; the agent span below lasts 3000 - 2941 =
    // 59 s.
    const ActivityRecord span{now().adding(-7200), Kind::span, "", HolderKind::manual, now().adding(-3600)};
    const ActivityRecord agents{now().adding(-3000), Kind::span, "", HolderKind::agent, now().adding(-2941)};
    load({span, agents, event(600)});
    ActivitySettingsTabModel tab(log, clock);
    // Raises the limit to 300, so the last check can tell that clearing leaves it there.
    tab.showEarlier();
    // 3600 + 59 = 3659 s: the odd 59 s show as a full minute and are not cut off.
    EXPECT_EQ(tab.totalText(), QStringLiteral("1h 01m awake"));
    // 59 s of agent time count in the total and draw nothing: one kind, no legend.
    EXPECT_EQ(tab.kinds(), std::vector<HolderKind>{HolderKind::manual});
    EXPECT_FALSE(tab.legendVisible());
    // Spans feed the chart and the total only; the single row is the started event.
    EXPECT_EQ(tab.rows()->rowCount(), 1);

    tab.requestClear();
    EXPECT_TRUE(tab.confirmingClear());
    tab.cancelClear();
    // Gives any clearing that was queued by mistake the chance to run before the rows are counted.
    settleAll();
    EXPECT_FALSE(tab.confirmingClear());
    EXPECT_EQ(tab.rows()->rowCount(), 1);
    EXPECT_FALSE(tab.chartEmpty());

    tab.requestClear();
    tab.confirmClear();
    // The tab is empty at once, before the queues have run. The check after settling shows that
    // the file work brings no old rows back.
    EXPECT_EQ(tab.rows()->rowCount(), 0);
    EXPECT_TRUE(tab.chartEmpty());
    EXPECT_TRUE(tab.empty());
    settleAll();
    EXPECT_EQ(tab.rows()->rowCount(), 0);
    EXPECT_EQ(tab.limit(), 300);
}

TEST(ActivityRowsModelTest, RowDates) {
    const Date date = test::utcDate("2024-06-14T16:05:00Z");
    const Calendar calendar(TimeZone::utc(), Locale("en_US"));
    // The character before PM is U+202F, a narrow no-break space; an ordinary space would not
    // compare equal.
    EXPECT_EQ(ActivityRowsModel::dateText(date, calendar, Locale("en_US")), "Fri 4:05\u202FPM");
    EXPECT_EQ(ActivityRowsModel::dateText(date, Calendar(TimeZone::utc(), Locale("de_DE")), Locale("de_DE")),
              "Fr., 16:05");
}

}  // namespace
}  // namespace beamwisp
