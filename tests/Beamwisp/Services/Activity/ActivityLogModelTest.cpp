#include "Beamwisp/Services/Activity/ActivityLogModel.hpp"

#include "support/Beamwisp/KeepAwakeModelFixture.hpp"
#include "support/Beamwisp/QueueGate.hpp"
#include "support/RecordingLogSink.hpp"
#include "support/TemporaryFolder.hpp"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <algorithm>
#include <fstream>

namespace beamwisp {

namespace {

using Kind = ActivityRecord::Kind;
using test::QueueGate;

class ActivityLogModelTest : public test::KeepAwakeModelFixture {
protected:
    test::TemporaryFolder folder;
    std::shared_ptr<ActivityStore> store =
        std::make_shared<ActivityStore>(folder.path() / "Activity", Calendar(TimeZone::utc(), Locale("en_US")));
    std::unique_ptr<ActivityLogModel> log = makeLog(store);

    std::unique_ptr<ActivityLogModel> makeLog(std::shared_ptr<ActivityStore> with) {
        return std::make_unique<ActivityLogModel>(std::move(with), ActivityLogModel::Surroundings{clock, queue});
    }

    // The file queue and the main loop, until neither has work.
    void settleAll() {
        ASSERT_TRUE(test::settleTogether(log->fileQueue(), queue)) << "the queues keep feeding each other";
    }

    static ActivityRecord event(Date at, std::string detail) {
        return ActivityRecord{at, Kind::started, std::move(detail), HolderKind::rule, std::nullopt};
    }
    std::vector<ActivityRecord> stored() const { return store->load(now()); }
    static long countOf(const std::vector<ActivityRecord>& records, Kind kind) {
        return std::count_if(records.begin(), records.end(), [&](const ActivityRecord& r) { return r.kind == kind; });
    }
    static std::vector<ActivityRecord> spans(const std::vector<ActivityRecord>& records) {
        std::vector<ActivityRecord> result;
        std::copy_if(records.begin(), records.end(), std::back_inserter(result),
                     [](const ActivityRecord& r) { return r.kind == Kind::span; });
        return result;
    }
    bool checkpointArmedAt(Date at) const {
        const auto wakes = clock.pendingWakes();
        return std::find(wakes.begin(), wakes.end(), at) != wakes.end();
    }
};

TEST_F(ActivityLogModelTest, RecordsObservedWhileTheFirstLoadRunsFollowTheLoadedOnesOnce) {
    const std::vector<ActivityRecord> earlier{event(now().adding(-7200), "Earlier"),
                                              event(now().adding(-3600), "Later")};
    store->append(earlier);
    started().start(AwakeDuration::minutes(30));
    settle();

    QueueGate gate(log->fileQueue());  // the load has not read anything yet
    log->start(*model);
    settle();
    EXPECT_FALSE(log->timeline().isLoaded);
    ASSERT_EQ(log->timeline().early.size(), 1U);
    EXPECT_EQ(log->timeline().early[0].kind, Kind::started);

    gate.open();
    settleAll();
    const ActivityTimeline& timeline = log->timeline();
    EXPECT_TRUE(timeline.isLoaded);
    EXPECT_TRUE(timeline.early.empty());
    ASSERT_EQ(timeline.records.size(), 3U);
    EXPECT_EQ(timeline.records[0], earlier[0]);
    EXPECT_EQ(timeline.records[1], earlier[1]);
    EXPECT_EQ(timeline.records[2], log->timeline().records[2]);
    EXPECT_EQ(timeline.records[2].kind, Kind::started);
    // The load read the files before the first records were written: on disk each is there once.
    EXPECT_EQ(stored(), timeline.records);
}

TEST_F(ActivityLogModelTest, AClearWhileTheFirstLoadRunsDropsTheLoadedRecords) {
    store->append(std::vector{event(now().adding(-60), "Before")});
    started();
    QueueGate gate(log->fileQueue());
    log->start(*model);
    log->clearHistory();
    gate.open();
    settleAll();
    EXPECT_TRUE(log->timeline().isLoaded);
    EXPECT_TRUE(log->timeline().records.empty());
    EXPECT_TRUE(stored().empty());
}

class ActivityLogModelReloadTest : public ActivityLogModelTest {
protected:
    // The store full: as many events as it keeps, all older than the next ones.
    void fill() {
        std::vector<ActivityRecord> records;
        for (std::size_t i = 0; i < ActivityStore::maxEvents; ++i)
            records.push_back(event(now().adding(-86400 + static_cast<double>(i)), "Old " + std::to_string(i)));
        store->append(records);
        started();
        log->start(*model);
        settleAll();
        ASSERT_EQ(log->timeline().records.size(), ActivityStore::maxEvents);
    }
};

TEST_F(ActivityLogModelReloadTest, RecordsAppendedWhileAReloadRunsFollowTheReloadedOnesOnce) {
    fill();
    model->start(AwakeDuration::minutes(30));
    settle();  // 5001 events: a reload is on its way
    ASSERT_EQ(log->timeline().records.size(), ActivityStore::maxEvents + 1);
    QueueGate gate(log->fileQueue());
    pass(120);
    model->toggle();
    settle();  // ended and a span, while the reload waits
    gate.open();
    settleAll();

    const auto& records = log->timeline().records;
    ASSERT_GE(records.size(), 3U);
    EXPECT_EQ(countOf(records, Kind::started) - static_cast<long>(ActivityStore::maxEvents) + 1, 1)
        << "the oldest event was dropped, the new one kept once";
    EXPECT_EQ(records.front().detail, "Old 1");
    EXPECT_EQ(countOf(records, Kind::ended), 1);
    EXPECT_EQ(countOf(records, Kind::span), 1);
    EXPECT_EQ(records[records.size() - 3].kind, Kind::started);
    EXPECT_EQ(records[records.size() - 1].kind, Kind::span);
}

TEST_F(ActivityLogModelReloadTest, AClearWhileAReloadRunsDropsItsRecords) {
    fill();
    QueueGate gate(log->fileQueue());
    model->start(AwakeDuration::minutes(30));
    settle();
    log->clearHistory();
    gate.open();
    settleAll();
    EXPECT_TRUE(log->timeline().records.empty());
    EXPECT_TRUE(log->timeline().isLoaded);

    // Reloading again works once enough new events are there: the first reload no longer counts
    // as running.
    for (std::size_t i = 0; i <= ActivityStore::maxEvents / 2; ++i) {
        addRule("rule:" + std::to_string(i));
        model->controller().removeHolder("rule:" + std::to_string(i), false, now());
        model->refresh();
        settle();
    }
    log->fileQueue().drain();
    settleAll();
    // Without a second reload all 5002 events would still be listed; what was handed over while
    // it ran (at most the last ended record) comes on top of what the store keeps.
    EXPECT_LE(log->timeline().records.size() - spans(log->timeline().records).size(), ActivityStore::maxEvents + 1);
}

TEST_F(ActivityLogModelTest, TheCheckpointTimerExistsExactlyWhileASpanIsOpen) {
    started();
    log->start(*model);
    settleAll();
    EXPECT_TRUE(clock.pendingWakes().empty());

    const Date opened = now();
    const std::size_t before = clock.requested.size();
    model->start(AwakeDuration::minutes(60));
    settle();
    EXPECT_TRUE(checkpointArmedAt(opened.adding(900)));
    pass(30);
    addRule();  // a change while the span stays open: still the same timer
    EXPECT_EQ(
        std::count(clock.requested.begin() + static_cast<long>(before), clock.requested.end(), opened.adding(900)), 1);

    model->toggle();
    model->controller().removeHolder("rule:plugged-in", false, now());
    model->refresh();
    settle();
    EXPECT_FALSE(checkpointArmedAt(opened.adding(900)));
}

TEST_F(ActivityLogModelTest, TwentyMinutesAwakeLogTwoSpansTheFirstAtTheCheckpoint) {
    started();
    log->start(*model);
    settleAll();  // the load reads the clock on the file queue: done before the clock moves
    const Date t0 = now();
    model->start(AwakeDuration::minutes(20));
    settle();
    pass(1300);
    settleAll();

    const auto logged = spans(stored());
    ASSERT_EQ(logged.size(), 2U);
    EXPECT_EQ(logged[0].date, t0);
    EXPECT_EQ(*logged[0].end, t0.adding(900));
    EXPECT_EQ(logged[1].date, t0.adding(900));
    EXPECT_GE(logged[1].end->secondsSince(t0), 1200);
    for (const auto& span : logged) EXPECT_GE(span.end->secondsSince(span.date), 1);
    EXPECT_FALSE(checkpointArmedAt(t0.adding(1800)));
}

TEST_F(ActivityLogModelTest, StopWritesTheOpenSpanUpToTheTerminationBeforeReturning) {
    started();
    log->start(*model);
    settleAll();  // the load reads the clock on the file queue: done before the clock moves
    const Date t0 = now();
    model->start(AwakeDuration::minutes(60));
    settle();
    pass(100);
    log->stop();  // no drain by the test: stop waits for the file queue itself
    const auto logged = spans(stored());
    ASSERT_EQ(logged.size(), 1U);
    EXPECT_EQ(logged[0].date, t0);
    EXPECT_EQ(*logged[0].end, t0.adding(100));
    EXPECT_TRUE(clock.pendingWakes().size() <= 1) << "only the session's own wake is left";
    EXPECT_FALSE(checkpointArmedAt(t0.adding(900)));
}

TEST_F(ActivityLogModelTest, AfterAClearTheWeekCountsOnlyTheTimeSinceTheClear) {
    started();
    log->start(*model);
    settleAll();  // the load reads the clock on the file queue: done before the clock moves
    model->start(AwakeDuration::minutes(60));
    settle();
    pass(600);
    log->clearHistory();
    pass(300);
    settleAll();
    const auto week = log->lastSevenDays(now());
    ASSERT_EQ(week.size(), 7U);
    EXPECT_DOUBLE_EQ(week.back().total(), 300);
}

TEST_F(ActivityLogModelTest, RecentEventsHoldNoSpansNewestFirstAndTheWeekCountsTheOpenSpan) {
    started();
    log->start(*model);
    settleAll();
    addRule();
    pass(60);
    model->start(AwakeDuration::minutes(60));
    settle();
    pass(120);
    settleAll();

    const auto events = log->recentEvents();
    ASSERT_EQ(events.size(), 2U);
    EXPECT_TRUE(events[0].date > events[1].date);
    EXPECT_EQ(countOf(events, Kind::span), 0);
    EXPECT_EQ(countOf(log->timeline().records, Kind::span), 1)
        << "the rule's minute, closed when the session took over";
    EXPECT_DOUBLE_EQ(log->lastSevenDays(now()).back().total(), 180);
    EXPECT_DOUBLE_EQ(log->lastSevenDays(now().adding(20)).back().total(), 200);
}

TEST_F(ActivityLogModelTest, AChangeThatMakesNoRecordsWritesNothing) {
    started();
    log->start(*model);
    settleAll();  // the load reads the clock on the file queue: done before the clock moves
    model->start(AwakeDuration::minutes(60));
    settle();
    settleAll();
    const auto file = store->monthFile(now());
    const auto size = std::filesystem::file_size(file);
    QSignalSpy changed(log.get(), &ActivityLogModel::timelineChanged);
    model->setKeepDisplayOn(!model->state().holders().front().wantsDisplay);
    settle();
    settleAll();
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(std::filesystem::file_size(file), size);
}

TEST_F(ActivityLogModelTest, AFailedWriteIsLoggedAndTheTimelineKeepsTheRecords) {
    const auto blocked = folder.path() / "NotAFolder";
    std::ofstream(blocked) << "x";
    log = makeLog(std::make_shared<ActivityStore>(blocked, Calendar(TimeZone::utc(), Locale("en_US"))));
    test::ScopedLogRecorder recorder;
    started();
    log->start(*model);
    settleAll();  // the load reads the clock on the file queue: done before the clock moves
    model->start(AwakeDuration::minutes(60));
    settle();
    settleAll();
    EXPECT_EQ(countOf(log->timeline().records, Kind::started), 1);

    std::vector<std::string> messages;
    for (const auto& record : recorder.records())
        if (record.category == "activity" && record.level == LogLevel::error) messages.push_back(record.message);
    ASSERT_EQ(messages.size(), 1U);
    EXPECT_TRUE(messages[0].starts_with("Couldn't save activity: ")) << messages[0];
}

}  // namespace
}  // namespace beamwisp
