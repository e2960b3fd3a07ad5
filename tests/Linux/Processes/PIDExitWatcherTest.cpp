#include "Linux/Processes/PIDExitWatcher.hpp"

#include "Linux/Loop/PollLoop.hpp"
#include "support/Patience.hpp"
#include "support/PausedChild.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <vector>

using namespace beamwisp;
using namespace std::chrono_literals;
using beamwisp::test::PausedChild;

namespace {

// A pid that names no process: a child that has been reaped.
pid_t vanishedPID() {
    PausedChild child;
    child.end();
    return child.pid();
}

}  // namespace

TEST(PIDExitWatcherTest, ReportsAnExitOnceAndForgetsThePID) {
    PollLoop loop;
    PIDExitWatcher watcher(loop);
    PausedChild child;
    std::vector<bool> watchingWhenCalled;
    ASSERT_TRUE(watcher.watch(child.pid(), [&] { watchingWhenCalled.push_back(watcher.isWatching(child.pid())); }));
    EXPECT_TRUE(watcher.isWatching(child.pid()));
    loop.runOnce(0ms);
    EXPECT_TRUE(watchingWhenCalled.empty());

    child.kill();
    ASSERT_TRUE(loop.runUntil([&] { return !watchingWhenCalled.empty(); }, test::patience));
    // The watch is gone before the callback runs, and nothing fires again.
    EXPECT_EQ(watchingWhenCalled, std::vector<bool>{false});
    loop.runOnce(50ms);
    EXPECT_EQ(watchingWhenCalled.size(), 1u);
}

TEST(PIDExitWatcherTest, AnExitedChildNotYetReapedStillReports) {
    PollLoop loop;
    PIDExitWatcher watcher(loop);
    PausedChild child;
    child.kill();
    // A zombie answers the null signal, and its pidfd is readable at once.
    int calls = 0;
    ASSERT_TRUE(watcher.watch(child.pid(), [&] { ++calls; }));
    EXPECT_TRUE(loop.runUntil([&] { return calls == 1; }, test::patience));
}

TEST(PIDExitWatcherTest, ASecondWatchKeepsTheFirstCallback) {
    PollLoop loop;
    PIDExitWatcher watcher(loop);
    PausedChild child;
    std::vector<int> calls;
    ASSERT_TRUE(watcher.watch(child.pid(), [&] { calls.push_back(1); }));
    EXPECT_TRUE(watcher.watch(child.pid(), [&] { calls.push_back(2); }));
    child.kill();
    ASSERT_TRUE(loop.runUntil([&] { return !calls.empty(); }, test::patience));
    loop.runOnce(50ms);
    EXPECT_EQ(calls, std::vector<int>{1});
}

TEST(PIDExitWatcherTest, NoSuchProcessIsNotWatched) {
    PollLoop loop;
    PIDExitWatcher watcher(loop);
    const pid_t gone = vanishedPID();
    EXPECT_FALSE(watcher.watch(gone, [] {}));
    EXPECT_FALSE(watcher.isWatching(gone));
    // 0 and -1 would name process groups to the null signal.
    EXPECT_FALSE(watcher.watch(0, [] {}));
    EXPECT_FALSE(watcher.watch(-1, [] {}));
}

TEST(PIDExitWatcherTest, AProcessOfAnotherUserCountsAsAlive) {
    PollLoop loop;
    PausedChild child;
    // The null signal answers EPERM for a process this user may not signal.
    PIDExitWatcher watcher(loop, [](pid_t) { return EPERM; });
    EXPECT_TRUE(watcher.watch(child.pid(), [] {}));
    EXPECT_TRUE(watcher.isWatching(child.pid()));
}

TEST(PIDExitWatcherTest, AProcessGoneBetweenTheProbesIsNotWatched) {
    PollLoop loop;
    PausedChild child;
    int probes = 0;
    // Alive at the first probe, gone at the second, as when it exits while its watch is made.
    PIDExitWatcher watcher(loop, [&probes](pid_t) { return ++probes == 1 ? 0 : ESRCH; });
    EXPECT_FALSE(watcher.watch(child.pid(), [] {}));
    EXPECT_FALSE(watcher.isWatching(child.pid()));
    EXPECT_EQ(probes, 2);
}

TEST(PIDExitWatcherTest, StopEndsTheWatch) {
    PollLoop loop;
    PIDExitWatcher watcher(loop);
    PausedChild child;
    int calls = 0;
    ASSERT_TRUE(watcher.watch(child.pid(), [&] { ++calls; }));
    watcher.stop(child.pid());
    watcher.stop(child.pid());  // a second stop does nothing
    EXPECT_FALSE(watcher.isWatching(child.pid()));
    child.kill();
    loop.runOnce(100ms);
    EXPECT_EQ(calls, 0);
}

TEST(PIDExitWatcherTest, DestroyingTheWatcherStopsEveryWatch) {
    PollLoop loop;
    PausedChild child;
    int calls = 0;
    {
        PIDExitWatcher watcher(loop);
        ASSERT_TRUE(watcher.watch(child.pid(), [&] { ++calls; }));
    }
    child.kill();
    loop.runOnce(100ms);
    EXPECT_EQ(calls, 0);
}
