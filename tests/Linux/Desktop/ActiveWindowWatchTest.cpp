/*
 * Checks on a virtual X display that the watch reports changes of the active window and knows the
 * process behind it. A fake window manager makes windows with or without a process id and
 * activates them, while the watch's callback counts. At each step the loop is run until the count
 * is reached, and only then is activeProcess() compared, since the watch learns of a change
 * through the loop.
 */
#include "Linux/Desktop/ActiveWindowWatch.hpp"

#include "Linux/Loop/PollLoop.hpp"
#include "support/Linux/FakeWindowManager.hpp"
#include "support/Linux/XvfbDisplay.hpp"
#include "support/Patience.hpp"

#include <gtest/gtest.h>

namespace beamwisp {
namespace {

TEST(ActiveWindowWatchTest, FollowsTheActiveWindowsProcess) {
    test::XvfbDisplay display;
    PollLoop loop;
    int changes = 0;
    auto watch = ActiveWindowWatch::open(loop, display.name(), [&] { ++changes; });
    ASSERT_TRUE(watch);
    EXPECT_EQ(watch->activeProcess(), std::nullopt);

    test::FakeWindowManager windows(display.name());
    const auto editor = windows.makeWindow(4242);
    const auto terminal = windows.makeWindow(5151);
    const auto nameless = windows.makeWindow(std::nullopt);
    // The watch's events come in order: a second report of one change shows by the next.
    const auto await = [&](int count) {
        loop.runUntil([&] { return changes >= count; }, test::patience);
        EXPECT_EQ(changes, count);
    };

    windows.activate(editor);
    await(1);
    EXPECT_EQ(watch->activeProcess(), 4242);
    windows.activate(terminal);
    await(2);
    EXPECT_EQ(watch->activeProcess(), 5151);
    windows.activate(nameless);
    await(3);
    EXPECT_EQ(watch->activeProcess(), std::nullopt);
    // From a window without a process to no window at all: activeProcess() stays empty, yet this
    // counts as a fourth change.
    windows.activate(std::nullopt);
    await(4);
    EXPECT_EQ(watch->activeProcess(), std::nullopt);
}

TEST(ActiveWindowWatchTest, NoDisplayNoWatch) {
    PollLoop loop;
    EXPECT_FALSE(ActiveWindowWatch::open(loop, ":4095", [] {}));
}

}  // namespace
}  // namespace beamwisp
