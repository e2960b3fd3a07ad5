/*
 * Checks on a virtual X display that the watch notices a compositing manager starting and leaving.
 * The tests create and destroy a fake one and run the loop until the callback has counted the
 * change. compositing() must be true while the manager lives, and false before and after.
 */
#include "Linux/Desktop/CompositorWatch.hpp"

#include "Linux/Loop/PollLoop.hpp"
#include "support/Linux/FakeCompositor.hpp"
#include "support/Linux/XvfbDisplay.hpp"
#include "support/Patience.hpp"

#include <gtest/gtest.h>

#include <memory>

namespace beamwisp {
namespace {

TEST(CompositorWatchTest, FollowsTheCompositingManagerAsItComesAndGoes) {
    test::XvfbDisplay display;
    PollLoop loop;
    int changes = 0;
    auto watch = CompositorWatch::open(loop, display.name(), [&] { ++changes; });
    ASSERT_TRUE(watch);
    EXPECT_FALSE(watch->compositing());

    auto compositor = std::make_unique<test::FakeCompositor>(display.name());
    ASSERT_TRUE(loop.runUntil([&] { return changes == 1; }, test::patience));
    EXPECT_TRUE(watch->compositing());

    compositor.reset();
    ASSERT_TRUE(loop.runUntil([&] { return changes == 2; }, test::patience));
    EXPECT_FALSE(watch->compositing());
}

TEST(CompositorWatchTest, AManagerAlreadyRunningCounts) {
    test::XvfbDisplay display;
    test::FakeCompositor compositor(display.name());
    PollLoop loop;
    // The manager was there first and the loop is never run, so open() itself must find the
    // present state.
    auto watch = CompositorWatch::open(loop, display.name(), [] {});
    ASSERT_TRUE(watch);
    EXPECT_TRUE(watch->compositing());
}

TEST(CompositorWatchTest, NoDisplayNoWatch) {
    PollLoop loop;
    EXPECT_FALSE(CompositorWatch::open(loop, ":4095", [] {}));
}

}  // namespace
}  // namespace beamwisp
