/*
 * Checks that SerialQueue runs its items one after another on a single thread of its own, that
 * `drain` blocks until they are done, and that destroying the queue finishes what is left. The
 * items write to variables of the test, which reads plain ones only after `drain` and uses atomics
 * elsewhere.
 */
#include "Beamwisp/Loop/SerialQueue.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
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
    // Waiting here makes sure `drain` meets an item already running, not one still queued.
    started.get_future().wait();
    // A separate thread has to drain, because this one must stay free to release the item.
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
    // Declared outside the block so that it outlives the queue, whose destructor still runs items
    // that use it.
    std::atomic<int> ran = 0;
    {
        SerialQueue queue("test");
        for (int i = 0; i < 20; ++i) queue.async([&] { ++ran; });
    }
    EXPECT_EQ(ran, 20);
}

}  // namespace
}  // namespace beamwisp
