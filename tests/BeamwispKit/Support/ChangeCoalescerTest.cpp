/*
 * Tests that several signals are merged into one run of an action on a later queue turn. A manual
 * queue replaces the event loop, so each test decides when the scheduled callback runs. The tests
 * also cover running early with fire, signalling again from inside the action, and destroying the
 * coalescer while a callback is still queued.
 */
#include "BeamwispKit/Support/ChangeCoalescer.hpp"

#include "Foundation/MainQueue.hpp"

#include <gtest/gtest.h>

using namespace beamwisp;

namespace {

class ChangeCoalescerTest : public testing::Test {
protected:
    // The first argument is the scheduler, which puts the coalescer's callback on the fixture's
    // queue instead of running it. Nothing happens until a test runs a turn or drains the queue.
    std::unique_ptr<ChangeCoalescer> make(ChangeCoalescer::Callback action) {
        return std::make_unique<ChangeCoalescer>(
            [this](ChangeCoalescer::Callback callback) { queue.async(std::move(callback)); }, std::move(action));
    }

    ManualMainQueue queue;
    int runs = 0;
    ChangeCoalescer::Callback countRuns = [this] { ++runs; };
};

}  // namespace

TEST_F(ChangeCoalescerTest, SignalsOfOneTurnRunTheActionOnceOnALaterTurn) {
    const auto coalescer = make(countRuns);
    coalescer->signal();
    coalescer->signal();
    coalescer->signal();
    EXPECT_TRUE(coalescer->isPending());
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(queue.pendingCount(), 1U);

    queue.runOneTurn();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(coalescer->fireCount(), 1);
    EXPECT_FALSE(coalescer->isPending());
}

TEST_F(ChangeCoalescerTest, FireRunsAPendingActionAtOnceAndTheLateCallbackRunsNothing) {
    const auto coalescer = make(countRuns);
    coalescer->signal();
    coalescer->fire();
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(coalescer->isPending());

    // The callback queued by signal is still there after fire. It must notice that nothing is
    // pending, or the action would run twice.
    queue.drain();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(coalescer->fireCount(), 1);
}

TEST_F(ChangeCoalescerTest, FireWithNothingPendingDoesNothing) {
    const auto coalescer = make(countRuns);
    coalescer->fire();
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(coalescer->fireCount(), 0);
}

TEST_F(ChangeCoalescerTest, ASignalFromInsideTheActionRunsOnceMoreOnTheNextTurn) {
    std::unique_ptr<ChangeCoalescer> coalescer;
    // The pointer is captured by reference because it is assigned only after make returns. The
    // pending state must be cleared before the action runs, or the signals sent here would be
    // lost.
    coalescer = make([&] {
        if (++runs == 1) {
            coalescer->signal();
            coalescer->signal();
        }
    });
    coalescer->signal();

    queue.runOneTurn();
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(coalescer->isPending());
    queue.runOneTurn();
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(queue.drain(), 0U);
    EXPECT_EQ(coalescer->fireCount(), 2);
}

TEST_F(ChangeCoalescerTest, ACoalescerReleasedWhilePendingNeverRunsAndReleasesItsAction) {
    const auto held = std::make_shared<int>(0);
    auto coalescer = make([this, held] { ++runs; });
    coalescer->signal();
    coalescer.reset();
    // Before the reset the action held a second reference. A count of 1 while the callback is
    // still queued shows that the callback does not own the action.
    EXPECT_EQ(held.use_count(), 1) << "the queued callback must not keep the action alive";

    queue.drain();
    EXPECT_EQ(runs, 0);
}

TEST_F(ChangeCoalescerTest, AnActionMayReleaseItsOwnCoalescer) {
    std::unique_ptr<ChangeCoalescer> coalescer;
    const auto releasing = [&] {
        coalescer.reset();
        // Runs after the coalescer is gone and still reads this lambda's captures, so the running
        // action must outlive its owner.
        ++runs;
    };
    struct Case {
        const char* name;
        bool fireDirectly;
    };
    for (const Case c : {Case{"from the scheduled callback", false}, Case{"from fire", true}}) {
        SCOPED_TRACE(c.name);
        runs = 0;
        coalescer = make(releasing);
        coalescer->signal();
        if (c.fireDirectly) {
            coalescer->fire();
        }
        // In the direct case this runs the callback left over from signal, whose coalescer no
        // longer exists. In the other case it runs the action itself.
        queue.drain();
        EXPECT_EQ(runs, 1);
        EXPECT_EQ(coalescer, nullptr);
    }
}

TEST(ChangeCoalescerMainQueueTest, NextMainTurnDeliversOnTheMainQueue) {
    const auto queue = std::make_shared<ManualMainQueue>();
    // Must come before the signal, because nextMainTurn delivers through the shared queue.
    MainQueue::setShared(queue);
    int runs = 0;
    ChangeCoalescer coalescer(ChangeCoalescer::nextMainTurn, [&] { ++runs; });
    coalescer.signal();
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(queue->runOneTurn(), 1U);
    EXPECT_EQ(runs, 1);
    MainQueue::setShared(nullptr);  // later tests get the default queue again
}
