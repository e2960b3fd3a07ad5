/*
 * Exercises SerialQueue, which runs its work one item at a time on a thread of its own. Promises
 * hold an item in the middle of its run, so that the tests can look at the queue in a known state
 * without guessing at timing. Delayed work is mostly tested on a manual clock, where it falls due
 * only after the test has advanced the time; one test uses the real clock. Results are read after
 * a drain, after the queue's destruction or through a future, which makes plain vectors enough.
 */
#include "Beamwisp/Services/Loop/SerialQueue.hpp"

#include "support/Beamwisp/ManualTiming.hpp"
#include "support/Patience.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace beamwisp {
namespace {

TEST(SerialQueueTest, RunsWorkInOrderOffTheCallingThreadAndDrainWaitsForAllOfIt) {
    SerialQueue queue("org.example.test.files");
    std::vector<int> ran;  // written by the queue only; read after drain
    std::vector<std::thread::id> threads;
    for (int i = 0; i < 50; ++i) {
        queue.async([&, i] {
            if (i == 0) std::this_thread::sleep_for(std::chrono::milliseconds(20));  // the rest must wait behind it
            ran.push_back(i);
            threads.push_back(std::this_thread::get_id());
        });
    }
    queue.drain();
    ASSERT_EQ(ran.size(), 50U);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(ran[static_cast<std::size_t>(i)], i);
    for (const auto id : threads) {
        EXPECT_NE(id, std::this_thread::get_id());
        EXPECT_EQ(id, threads.front());
    }
}

TEST(SerialQueueTest, DrainReturnsOnlyAfterTheItemThatIsRunning) {
    SerialQueue queue("test");
    std::promise<void> started;
    std::promise<void> release;
    std::atomic<bool> finished = false;
    queue.async([&] {
        started.set_value();
        release.get_future().wait();
        finished = true;
    });
    started.get_future().wait();
    // Drain blocks its caller, so it gets a thread of its own while the test keeps hold of the
    // release.
    auto draining = std::async(std::launch::async, [&] { queue.drain(); });
    EXPECT_EQ(draining.wait_for(std::chrono::milliseconds(50)), std::future_status::timeout);
    release.set_value();
    draining.get();
    EXPECT_TRUE(finished);
}

TEST(SerialQueueTest, DrainOfAnEmptyQueueReturnsAtOnce) {
    SerialQueue queue("test");
    queue.drain();
    queue.drain();
}

TEST(SerialQueueTest, WorkStillQueuedRunsBeforeTheQueueGoes) {
    std::atomic<int> ran = 0;
    {
        SerialQueue queue("test");
        for (int i = 0; i < 20; ++i) queue.async([&] { ++ran; });
    }
    EXPECT_EQ(ran, 20);
}

TEST(SerialQueueTest, DelayedWorkFallsDueInTheOrderOfItsDatesAndCancelledWorkNever) {
    test::ManualTiming timing;
    SerialQueue queue("test", timing);
    std::vector<std::string> ran;  // written by the queue only; read after drain
    // The queue's thread takes due work only between items: held inside one, it leaves the past
    // item among the delayed ones until the delays are read.
    std::promise<void> held;
    std::promise<void> release;
    queue.async([&] {
        held.set_value();
        release.get_future().wait();
    });
    held.get_future().wait();
    queue.asyncAfter(10, [&] { ran.push_back("at 10"); });
    const auto cancelled = queue.asyncAfter(5, [&] { ran.push_back("cancelled"); });
    queue.asyncAfter(5, [&] { ran.push_back("first at 5"); });
    queue.asyncAfter(5, [&] { ran.push_back("second at 5"); });
    // A date already past counts as due now, so it is listed as 0 and sorts ahead of the others,
    // although it was added last.
    queue.asyncAfter(-1, [&] { ran.push_back("past"); });
    queue.cancel(cancelled);
    EXPECT_EQ(queue.delays(), (std::vector<double>{0, 5, 5, 10}));
    release.set_value();

    queue.drain();
    EXPECT_EQ(ran, std::vector<std::string>{"past"});
    timing.advance(5);
    queue.drain();
    // Items with the same date run in the order they were added.
    EXPECT_EQ(ran, (std::vector<std::string>{"past", "first at 5", "second at 5"}));
    // What is listed is the time left, not the original delay: of the 10, 5 have passed.
    EXPECT_EQ(queue.delays(), std::vector<double>{5});
    // Cancelling what already ran, or twice, changes nothing.
    queue.cancel(cancelled);
    timing.advance(5);
    queue.drain();
    EXPECT_EQ(ran, (std::vector<std::string>{"past", "first at 5", "second at 5", "at 10"}));
    EXPECT_TRUE(queue.delays().empty());
}

TEST(SerialQueueTest, DelayedWorkCanArmTheNextFromTheQueueAndIsToldWhenTimeMoves) {
    test::ManualTiming timing;
    SerialQueue queue("test", timing);
    std::promise<std::thread::id> ran;
    // The inner call is made on the queue's own thread, so asyncAfter must not wait for the
    // running item.
    queue.async([&] { queue.asyncAfter(5, [&] { ran.set_value(std::this_thread::get_id()); }); });
    queue.drain();
    EXPECT_EQ(queue.delays(), std::vector<double>{5});
    timing.advance(5);
    queue.timeMoved();  // no drain: the queue runs it by itself now
    auto thread = ran.get_future();
    ASSERT_EQ(thread.wait_for(test::patience), std::future_status::ready);
    EXPECT_NE(thread.get(), std::this_thread::get_id());
}

TEST(SerialQueueTest, OnTheMonotonicClockTheQueueWaitsForDelayedWorkByItself) {
    SerialQueue queue("test");
    std::promise<void> ran;
    queue.asyncAfter(0.02, [&] { ran.set_value(); });
    EXPECT_EQ(queue.delays().size(), 1U);
    EXPECT_EQ(ran.get_future().wait_for(test::patience), std::future_status::ready);
    // The future is ready while the item is still running, so an item has to leave the list of
    // delays before it starts.
    EXPECT_TRUE(queue.delays().empty());
}

TEST(SerialQueueTest, DelayedWorkNotYetDueIsDroppedWhenTheQueueGoes) {
    test::ManualTiming timing;
    std::atomic<int> ran = 0;
    {
        SerialQueue queue("test", timing);
        queue.asyncAfter(5, [&] { ++ran; });
        queue.async([&] { ++ran; });
    }
    // Only the plain item counts. Its delayed neighbour was not due, and the queue's end does not
    // wait for it.
    EXPECT_EQ(ran, 1);
}

}  // namespace
}  // namespace beamwisp
