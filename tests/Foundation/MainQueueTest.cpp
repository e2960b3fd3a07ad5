/*
 * Drives a hand-run main queue one turn at a time and checks which work runs in which turn. Work
 * queued during a turn waits for the next; draining repeats turns until nothing is left or a limit
 * is reached. The tests also cover work that throws, work that runs turns itself, posting from
 * another thread, and the shared queue of the process.
 */
#include "Foundation/MainQueue.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using namespace beamwisp;

TEST(MainQueueTest, TurnRunsOnlyWhatWasQueuedWhenItBegan) {
    ManualMainQueue queue;
    std::vector<std::string> ran;
    queue.async([&] {
        ran.push_back("first");
        queue.async([&] { ran.push_back("queued by first"); });
    });
    queue.async([&] { ran.push_back("second"); });

    EXPECT_EQ(queue.pendingCount(), 2u);
    EXPECT_EQ(queue.runOneTurn(), 2u);
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(queue.pendingCount(), 1u);
    EXPECT_EQ(queue.runOneTurn(), 1u);
    EXPECT_EQ(ran.back(), "queued by first");
    EXPECT_EQ(queue.runOneTurn(), 0u);
}

TEST(MainQueueTest, DrainCountsTurnsAndStopsAtTheLimit) {
    ManualMainQueue queue;
    int chain = 0;
    // A lambda can't name itself, so it captures the variable that holds it; that variable must
    // outlive the drain.
    std::function<void()> step = [&] {
        if (++chain < 3) queue.async(step);
    };
    queue.async(step);
    // Each step queues the next for a later turn, so chain goes 1, 2, 3 in three turns. A final
    // empty turn isn't counted.
    EXPECT_EQ(queue.drain(), 3u);
    EXPECT_EQ(chain, 3);

    std::function<void()> forever = [&] { queue.async(forever); };
    queue.async(forever);
    EXPECT_EQ(queue.drain(5), 5u);
    // The fifth turn queued its successor, which stays behind.
    EXPECT_EQ(queue.pendingCount(), 1u);
}

TEST(MainQueueTest, ThrowingWorkLeavesTheRestOfTheTurnQueued) {
    ManualMainQueue queue;
    bool laterRan = false;
    queue.async([] { throw std::runtime_error("boom"); });
    queue.async([&] { laterRan = true; });
    EXPECT_THROW(queue.runOneTurn(), std::runtime_error);
    EXPECT_FALSE(laterRan);
    // The work that threw is already off the queue, so this turn runs only the later one.
    EXPECT_EQ(queue.runOneTurn(), 1u);
    EXPECT_TRUE(laterRan);
}

TEST(MainQueueTest, WorkThatRunsTurnsItselfEndsTheOuterTurnEarly) {
    // As a modal loop inside queued work would: the outer turn must not reach for work that is gone.
    ManualMainQueue queue;
    std::vector<std::string> ran;
    queue.async([&] {
        ran.push_back("first");
        queue.drain();
    });
    queue.async([&] { ran.push_back("second"); });
    queue.async([&] { ran.push_back("third"); });
    // The inner drain runs the second and third, so the outer turn counts only the first.
    EXPECT_EQ(queue.runOneTurn(), 1u);
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second", "third"}));
    EXPECT_EQ(queue.pendingCount(), 0u);
}

TEST(MainQueueTest, WorkFromAnotherThreadRunsOnTheMainThread) {
    ManualMainQueue queue;
    EXPECT_TRUE(queue.isMainThread());
    bool otherIsMain = true;
    std::thread([&] {
        otherIsMain = queue.isMainThread();
        queue.async([&] { EXPECT_TRUE(queue.isMainThread()); });
    }).join();
    EXPECT_FALSE(otherIsMain);
    EXPECT_EQ(queue.runOneTurn(), 1u);
}

TEST(MainQueueTest, SharedIsTheInstalledQueue) {
    const auto installed = std::make_shared<ManualMainQueue>();
    MainQueue::setShared(installed);
    EXPECT_EQ(&MainQueue::shared(), installed.get());

    // The shared queue belongs to the whole process, so clearing it also keeps this one from
    // reaching later tests.
    MainQueue::setShared(nullptr);
    // Work posted to a queue that no loop drains would silently never run.
    EXPECT_THROW(MainQueue::shared(), std::logic_error);
}
