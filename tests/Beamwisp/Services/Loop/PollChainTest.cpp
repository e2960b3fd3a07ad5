/*
 * Drives a PollChain on a SerialQueue whose time moves only when a test advances it, so waits can
 * be checked as exact numbers. A chain runs its read on the queue and, if the read returns true,
 * arms the next one after the throttle's wait. Each read is handed the generation of the restart
 * it belongs to, and the tests record these to tell an old chain's reads from a new one's.
 */
#include "Beamwisp/Services/Loop/PollChain.hpp"

#include "support/Beamwisp/ManualTiming.hpp"

#include <gtest/gtest.h>

#include <future>
#include <vector>

namespace beamwisp {
namespace {

class PollChainTest : public testing::Test {
protected:
    test::ManualTiming timing;
    SerialQueue queue{"test", timing};
    PollChain chain{queue, PollThrottle(5, 60, 1)};
    // Written by the queue only, and by the test while the queue is idle.
    std::vector<std::uint64_t> reads;
    double took = 0;
    PollChain::Read read = [this](std::uint64_t generation) {
        reads.push_back(generation);
        // Moving the time inside the read makes it look as slow as the test wants.
        timing.advance(took);
        return true;
    };

    // Advancing alone runs nothing here; the drain waits until the queue has taken the work that
    // fell due.
    void pass(double seconds) {
        timing.advance(seconds);
        queue.drain();
    }
};

TEST_F(PollChainTest, ReadsAtOnceThenAfterEachWaitOfItsThrottle) {
    chain.restart(read);
    queue.drain();
    EXPECT_EQ(reads, std::vector<std::uint64_t>{1});
    EXPECT_EQ(queue.delays(), std::vector<double>{5});
    took = 1;  // slow: the next wait doubles
    // The read starts at 5 and ends at 6. The full 10 is still ahead afterwards, so the wait
    // counts from the end of the read.
    pass(5);
    EXPECT_EQ(reads, (std::vector<std::uint64_t>{1, 1}));
    EXPECT_EQ(queue.delays(), std::vector<double>{10});
    EXPECT_EQ(chain.throttle().interval(), 10);
    // A restart starts at once, back at the base.
    took = 0;
    chain.restart(read);
    queue.drain();
    EXPECT_EQ(reads, (std::vector<std::uint64_t>{1, 1, 2}));
    EXPECT_EQ(queue.delays(), std::vector<double>{5});
    chain.stop();
    EXPECT_TRUE(queue.delays().empty());
    pass(60);
    EXPECT_EQ(reads.size(), 3U);
}

TEST_F(PollChainTest, AChainCanStartAfterAWaitAndAReadCanEndIt) {
    chain.restart(read, 15);
    queue.drain();
    EXPECT_TRUE(reads.empty());
    EXPECT_EQ(queue.delays(), std::vector<double>{15});
    pass(15);
    EXPECT_EQ(reads, std::vector<std::uint64_t>{1});
    EXPECT_EQ(queue.delays(), std::vector<double>{5});

    // A read that hands its result over ends the chain; its owner starts it again.
    bool goesOn = false;
    chain.restart([&](std::uint64_t generation) {
        reads.push_back(generation);
        return goesOn;
    });
    queue.drain();
    EXPECT_EQ(reads, (std::vector<std::uint64_t>{1, 2}));
    EXPECT_TRUE(queue.delays().empty());
    // The wait of 5 left by the first chain went with the restart, so even 60 later there is no
    // third read.
    pass(60);
    EXPECT_EQ(reads.size(), 2U);
}

TEST_F(PollChainTest, AReadOfAnOlderGenerationArmsNothing) {
    struct Row {
        const char* name;
        bool restarts;  // or stops
        std::vector<std::uint64_t> reads;
        std::vector<double> delays;
    };
    const std::vector<Row> rows = {
        {"restarted", true, {1, 1, 2}, {5}},
        {"stopped", false, {1, 1}, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        test::ManualTiming rowTiming;
        SerialQueue rowQueue("test", rowTiming);
        PollChain rowChain(rowQueue, PollThrottle(5, 60, 1));
        std::vector<std::uint64_t> rowReads;
        std::promise<void> inside;
        std::promise<void> release;
        bool hold = false;
        const PollChain::Read holding = [&](std::uint64_t generation) {
            rowReads.push_back(generation);
            if (!hold) return true;
            // Cleared before waiting, so that a later read passes straight through; a second
            // set_value on the same promise would throw.
            hold = false;
            inside.set_value();
            release.get_future().wait();
            return true;
        };
        rowChain.restart(holding);
        rowQueue.drain();
        hold = true;
        rowTiming.advance(5);
        // A drain would block here on the held read, so the queue is only told that time has
        // moved.
        rowQueue.timeMoved();
        inside.get_future().wait();
        if (row.restarts) {
            rowChain.restart(holding);
        } else {
            rowChain.stop();
        }
        // The old read is still running, and a restart's first read is queued behind it as
        // ordinary work, not as a delay.
        EXPECT_TRUE(rowQueue.delays().empty());
        release.set_value();
        rowQueue.drain();
        EXPECT_EQ(rowReads, row.reads);
        EXPECT_EQ(rowQueue.delays(), row.delays);
        rowChain.stop();
    }
}

}  // namespace
}  // namespace beamwisp
