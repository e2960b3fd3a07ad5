/*
 * Checks that a burst of changes to the defaults leads to one handler call. A change makes the
 * observer schedule work, which the fixture counts and puts on a queue turned by hand, and the
 * handler runs when the test turns that queue. Further changes add no work while some is waiting.
 * Invalidating or destroying the observer must both cancel waiting work and end the observation.
 * The second fixture repeats this with writer threads running beside the test thread that turns
 * the queue.
 */
#include "BeamwispKit/Preferences/CoalescedDefaultsObserver.hpp"

#include "Foundation/MainQueue.hpp"
#include "Foundation/UserDefaults.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

using namespace beamwisp;

namespace {

class CoalescedDefaultsObserverTest : public testing::Test {
protected:
    // The scheduling closure keeps a pointer to the fixture, so an observer made here must not
    // outlive it.
    std::unique_ptr<CoalescedDefaultsObserver> observe(CoalescedDefaultsObserver::Work handler) {
        return std::make_unique<CoalescedDefaultsObserver>(
            *defaults, center,
            [this](CoalescedDefaultsObserver::Work work) {
                ++schedules;
                queue.async(std::move(work));
            },
            std::move(handler));
    }

    void write(int times) {
        for (int i = 0; i < times; ++i) {
            defaults->set("beamwisp.test", i);
        }
    }

    NotificationCenter center;
    std::unique_ptr<UserDefaults> defaults = UserDefaults::inMemory(center);
    ManualMainQueue queue;
    // Atomic because a writer thread's change can run the scheduling closure. The call count below
    // is a plain int, as the handler runs on the thread that turns the queue.
    std::atomic<int> schedules = 0;
    int calls = 0;
    CoalescedDefaultsObserver::Work countCalls = [this] { ++calls; };
};

}  // namespace

TEST_F(CoalescedDefaultsObserverTest, TenWritesBeforeTheWorkRunsCallTheHandlerOnce) {
    const auto observer = observe(countCalls);
    write(10);
    EXPECT_EQ(schedules, 1);
    EXPECT_EQ(calls, 0) << "the handler runs only where the scheduled work runs";

    queue.drain();
    EXPECT_EQ(calls, 1);

    write(1);
    queue.drain();
    EXPECT_EQ(calls, 2) << "a new burst after the handler ran calls it again";
}

TEST_F(CoalescedDefaultsObserverTest, AWriteDuringTheHandlerLeadsToExactlyOneMoreCall) {
    const auto observer = observe([this] {
        // Only the first call writes, or each call would lead to another. The three writes must
        // schedule work once more, so the observer has to be ready for new changes before it calls
        // the handler; otherwise they would be lost.
        if (++calls == 1) {
            write(3);
        }
    });
    write(1);
    queue.drain();
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(schedules, 2);
}

TEST_F(CoalescedDefaultsObserverTest, WritesToAnotherDefaultsObjectAreNotSeen) {
    // Both stores share one notification center, so the observer has to tell them apart by sender.
    const auto other = UserDefaults::inMemory(center);
    const auto observer = observe(countCalls);
    other->set("beamwisp.test", 1);
    other->removeObject("beamwisp.test");
    queue.drain();
    EXPECT_EQ(schedules, 0);
    EXPECT_EQ(calls, 0);
}

TEST_F(CoalescedDefaultsObserverTest, InvalidateBetweenTheChangeAndTheWorkCancelsTheCall) {
    const auto observer = observe(countCalls);
    write(1);
    observer->invalidate();
    // A second invalidate must be accepted and change nothing.
    observer->invalidate();
    queue.drain();
    EXPECT_EQ(calls, 0);

    write(1);
    queue.drain();
    EXPECT_EQ(schedules, 1) << "an invalidated observer no longer observes";
    EXPECT_EQ(calls, 0);
}

TEST_F(CoalescedDefaultsObserverTest, DestroyingTheObserverCancelsScheduledWorkAndEndsTheObservation) {
    auto observer = observe(countCalls);
    write(1);
    // The scheduled work is still in the queue and outlives the observer, so running it must not
    // reach into the destroyed object.
    observer.reset();
    queue.drain();
    write(1);
    queue.drain();
    EXPECT_EQ(schedules, 1);
    EXPECT_EQ(calls, 0);
}

TEST_F(CoalescedDefaultsObserverTest, TheHandlerMayDestroyItsObserver) {
    std::unique_ptr<CoalescedDefaultsObserver> observer;
    observer = observe([&] {
        // The closure goes on to use its captures after its observer is gone, so the handler has
        // to be kept alive until it returns.
        observer.reset();
        ++calls;
    });
    write(1);
    queue.drain();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(observer, nullptr);
}

// The threaded tests also run under ThreadSanitizer (the tsan preset).
class CoalescedDefaultsObserverThreadTest : public CoalescedDefaultsObserverTest {
protected:
    static constexpr int kWriters = 4;
    static constexpr long long kMinimumWrites = 200;
    // Bounds the wait, so that a handler which is not called fails the test instead of hanging it.
    static constexpr int kMaximumTurns = 1'000'000;

    // Also covers a test that leaves early through a failed ASSERT: destroying a thread that is
    // still joinable ends the process. A second stop finds the list empty and does nothing.
    void TearDown() override { stopWriters(); }

    static std::string key(int writer) { return "beamwisp.writer" + std::to_string(writer); }

    // Each writer counts up under its own key until stopped, and at least kMinimumWrites times.
    void startWriters() {
        for (int writer = 0; writer < kWriters; ++writer) {
            writers.emplace_back([this, writer] {
                long long value = 0;
                do {
                    defaults->set(key(writer), ++value);
                } while (value < kMinimumWrites || !stop);
                // Each thread writes only its own slot of a vector sized beforehand. The join
                // makes the value visible to the test thread, so no lock is needed.
                lastWritten[writer] = value;
            });
        }
    }

    void stopWriters() {
        // Must come before the joins, as the writers loop until they see it.
        stop = true;
        for (auto& thread : writers) {
            thread.join();
        }
        writers.clear();
    }

    // Runs main-queue turns, concurrently with the writers, until the handler has been called
    // `count` times; false if that never happens.
    bool runTurnsUntilCalls(int count) {
        for (int turn = 0; turn < kMaximumTurns && calls < count; ++turn) {
            queue.runOneTurn();
            std::this_thread::yield();
        }
        return calls >= count;
    }

    void runTurns(int turns) {
        for (int turn = 0; turn < turns; ++turn) {
            queue.runOneTurn();
            std::this_thread::yield();
        }
    }

    std::vector<long long> readAll() const {
        std::vector<long long> values;
        for (int writer = 0; writer < kWriters; ++writer) {
            values.push_back(defaults->integer(key(writer)));
        }
        return values;
    }

    std::atomic<bool> stop = false;
    std::vector<std::thread> writers;
    std::vector<long long> lastWritten = std::vector<long long>(kWriters);
};

TEST_F(CoalescedDefaultsObserverThreadTest, WritesFromManyThreadsBeforeTheWorkRunsCallTheHandlerOnce) {
    const auto observer = observe(countCalls);
    // Set in advance, this makes each writer stop after exactly 200 writes, 800 in total. The
    // queue is not turned meanwhile, so they must share one piece of scheduled work.
    stop = true;
    startWriters();
    stopWriters();
    EXPECT_EQ(schedules, 1);

    queue.drain();
    EXPECT_EQ(calls, 1);
}

TEST_F(CoalescedDefaultsObserverThreadTest, TheLastCallSeesEveryWrite) {
    std::vector<long long> seen;
    const auto observer = observe([&] {
        ++calls;
        seen = readAll();
    });
    startWriters();
    EXPECT_TRUE(runTurnsUntilCalls(20));
    // The writers are joined before the drain, so no write can follow it. A change made after the
    // handler's latest read must have left work in the queue, and draining runs it.
    stopWriters();
    queue.drain();

    EXPECT_EQ(seen, lastWritten) << "a change was lost after the last call";
}

TEST_F(CoalescedDefaultsObserverThreadTest, NoCallAfterInvalidateWhileThreadsKeepWriting) {
    const auto observer = observe(countCalls);
    startWriters();
    ASSERT_TRUE(runTurnsUntilCalls(1));
    observer->invalidate();
    // The queue is turned only on this thread, so no call can slip in between invalidating and
    // reading the count.
    const int callsAtInvalidate = calls;

    runTurns(1000);
    stopWriters();
    queue.drain();
    EXPECT_EQ(calls, callsAtInvalidate);
}

TEST_F(CoalescedDefaultsObserverThreadTest, NoCallAfterDestructionWhileThreadsKeepWriting) {
    auto observer = observe(countCalls);
    startWriters();
    ASSERT_TRUE(runTurnsUntilCalls(1));
    // The writers are still running, so a change may be on its way to the observer at the moment
    // it is destroyed.
    observer.reset();
    const int callsAtDestruction = calls;

    runTurns(1000);
    stopWriters();
    queue.drain();
    EXPECT_EQ(calls, callsAtDestruction);
}
