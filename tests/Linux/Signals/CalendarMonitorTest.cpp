/*
 * Tests CalendarMonitor with a fake store, a clock the test sets and a main queue it drains by
 * hand. The monitor loads the events around the current time on start or reload. When the store
 * reports a change from another thread, the monitor defers its reload and its onChange call to the
 * main queue, so nothing happens until the test drains it.
 */
#include "Linux/Signals/CalendarMonitor.hpp"

#include "Foundation/MainQueue.hpp"

#include <gtest/gtest.h>

#include <thread>

namespace beamwisp {
namespace {

constexpr double hour = 3600;
const Date now{700'000'000};

// A store that answers as the desktop's does: the events overlapping the asked range, in order.
class FakeCalendarStore final : public CalendarStore {
public:
    // The monitor owns the store, so what a test needs to set or inspect lives out here, in the
    // fixture. It must outlive the store, which holds only a reference.
    struct Shared {
        bool available = true;
        std::vector<CalendarInterval> events;
        std::function<void()> changed;
        int queries = 0;
    };
    explicit FakeCalendarStore(Shared& shared) : m_shared(shared) {}

    bool isAvailable() const override { return m_shared.available; }
    std::vector<CalendarInterval> events(Date from, Date to) override {
        ++m_shared.queries;
        std::vector<CalendarInterval> found;
        for (const auto& event : m_shared.events) {
            // Both comparisons are strict: an event that ends just as the range begins, or starts
            // just as it ends, does not overlap it.
            if (event.end > from && event.start < to) found.push_back(event);
        }
        return found;
    }
    std::shared_ptr<void> observe(std::function<void()> changed) override {
        m_shared.changed = std::move(changed);
        // The pointer is null, but a shared_ptr still runs its deleter when the last copy goes,
        // and that ends the observation. It captures the shared state and not the store, so it
        // doesn't depend on the store being alive.
        return std::shared_ptr<void>(nullptr, [&shared = m_shared](void*) { shared.changed = nullptr; });
    }

private:
    Shared& m_shared;
};

CalendarInterval event(double startHours, double endHours) {
    return {now.adding(startHours * hour), now.adding(endHours * hour)};
}

struct CalendarMonitorTest : ::testing::Test {
    std::shared_ptr<ManualMainQueue> mainQueue = std::make_shared<ManualMainQueue>();
    FakeCalendarStore::Shared store;
    Date clock = now;
    // The clock is read through the fixture at each call, so a test can move time after the
    // monitor is built.
    std::unique_ptr<CalendarMonitor> monitor =
        std::make_unique<CalendarMonitor>(std::make_unique<FakeCalendarStore>(store), [this] { return clock; });
    int changes = 0;

    void SetUp() override {
        MainQueue::setShared(mainQueue);
        monitor->onChange = [this] { ++changes; };
    }
    void TearDown() override { MainQueue::setShared(nullptr); }
    // The store tells of a change from a thread of its own, as a real one may.
    void storeChanges() {
        // Joining at once means the callback has returned before the test goes on, so the plain
        // fields need no lock.
        std::thread([this] { store.changed(); }).join();
    }
};

TEST_F(CalendarMonitorTest, LoadsTheEventsFromTwelveHoursBeforeToThirtySixAfter) {
    store.events = {
        event(-48, 48),  // spans the whole window
        event(-20, -13), event(-20, -11), event(35, 40), event(37, 40),
    };
    monitor->start();
    // The window runs from -12 to 36 hours. The event ending at -13 and the one starting at 37 lie
    // outside, while those ending at -11 and starting at 35 reach into it and are kept whole.
    EXPECT_EQ(monitor->events(), (std::vector<CalendarInterval>{event(-48, 48), event(-20, -11), event(35, 40)}));
    EXPECT_EQ(monitor->loadedAt(), now);
}

TEST_F(CalendarMonitorTest, WithoutTheStoreTheEventsGoAndTheLoadTimeStays) {
    store.events = {event(0, 1)};
    monitor->reload(now);
    store.available = false;
    monitor->reload(now.adding(hour));
    EXPECT_TRUE(monitor->events().empty());
    EXPECT_EQ(monitor->loadedAt(), now);
}

TEST_F(CalendarMonitorTest, AStoreChangeReloadsWithTheClockThenTells) {
    monitor->start();
    store.events = {event(1, 2)};
    clock = now.adding(hour);
    storeChanges();
    EXPECT_EQ(changes, 0) << "told on a later turn of the main queue";
    mainQueue->drain();
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(monitor->events(), std::vector<CalendarInterval>{event(1, 2)});
    EXPECT_EQ(monitor->loadedAt(), now.adding(hour));
}

TEST_F(CalendarMonitorTest, StopForgetsTheEventsKeepsTheLoadTimeAndListensNoMore) {
    store.events = {event(0, 1)};
    monitor->start();
    monitor->stop();
    EXPECT_TRUE(monitor->events().empty());
    EXPECT_EQ(monitor->loadedAt(), now);
    EXPECT_FALSE(store.changed);
}

TEST_F(CalendarMonitorTest, AMonitorGoneBeforeItsTurnDoesNothing) {
    monitor->start();
    // Destroying the monitor doesn't touch this copy, whereas store.changed may be cleared.
    const auto observer = store.changed;  // the store still holds it when the change comes
    std::thread([&] { observer(); }).join();
    monitor.reset();
    const int queries = store.queries;
    // The turn queued by the observer is still waiting although its monitor is gone. It must
    // notice that and neither query the store nor call onChange.
    mainQueue->drain();
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(store.queries, queries);
}

}  // namespace
}  // namespace beamwisp
