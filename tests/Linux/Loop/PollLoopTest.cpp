/*
 * Pins down the promises of the poll loop that its users build on: the order of work within a run,
 * timers that can be moved or disarmed, and registrations that may be dropped at awkward moments.
 * Each test registers callbacks that leave a trace in local variables, turns the loop by hand and
 * then compares the traces.
 */
#include "Linux/Loop/PollLoop.hpp"

#include "support/Patience.hpp"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace beamwisp {
namespace {

using std::chrono::milliseconds;

// Both ends are non-blocking, so a read without data cannot stall the loop. If the pipe cannot be
// made, both ends stay -1, and closing -1 merely fails.
struct Pipe {
    int read = -1, write = -1;
    Pipe() {
        int ends[2];
        if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) == 0) read = ends[0], write = ends[1];
    }
    ~Pipe() {
        ::close(read);
        ::close(write);
    }
};

TEST(PollLoopTest, PostedWorkRunsInOrderBeforeTimersAndDescriptors) {
    PollLoop loop;
    std::vector<std::string> ran;
    Pipe pipe;
    // Written before anything is registered, so descriptor, timer and posted work are all due at
    // once and only the loop's own rules decide the order.
    ASSERT_EQ(::write(pipe.write, "x", 1), 1);
    auto watch = loop.watch(pipe.read, POLLIN, [&](short) {
        char c;
        [[maybe_unused]] auto n = ::read(pipe.read, &c, 1);
        ran.push_back("fd");
    });
    auto timer = loop.timer([&] { ran.push_back("timer"); });
    timer->arm(MonotonicClock::now());
    loop.post([&] { ran.push_back("first"); });
    loop.post([&] { ran.push_back("second"); });

    // The order is checked over two turns together, so the test does not lay down how much a
    // single turn handles.
    loop.runOnce(milliseconds(100));
    loop.runOnce(milliseconds(100));
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second", "timer", "fd"}));
}

TEST(PollLoopTest, TimersFireOnceAtTheirDeadlineAndMayBeMovedOrDisarmed) {
    PollLoop loop;
    int early = 0, moved = 0, disarmed = 0;
    auto a = loop.timer([&] { ++early; });
    auto b = loop.timer([&] { ++moved; });
    auto c = loop.timer([&] { ++disarmed; });
    const auto now = MonotonicClock::now();
    a->arm(now + milliseconds(5));
    b->arm(now + milliseconds(5));
    // Arming again replaces the earlier deadline instead of adding a second one, and arming with
    // `nullopt` takes it away.
    b->arm(now + std::chrono::hours(1));  // past any run of the tests
    c->arm(now + milliseconds(5));
    c->arm(std::nullopt);

    ASSERT_TRUE(loop.runUntil([&] { return early > 0; }, test::patience));
    loop.runOnce(milliseconds(20));
    EXPECT_EQ(moved, 0);  // due with the first, had it stayed
    // A timer that was moved is still usable and can be brought forward again.
    b->arm(MonotonicClock::now());
    ASSERT_TRUE(loop.runUntil([&] { return moved > 0; }, test::patience));
    loop.runOnce(milliseconds(20));
    EXPECT_EQ(early, 1);
    EXPECT_EQ(moved, 1);
    EXPECT_EQ(disarmed, 0);
}

// A callback that drops its own registration, or another one due in the same turn, must not
// run freed code.
TEST(PollLoopTest, ACallbackMayDestroyItsOwnAndOtherRegistrations) {
    PollLoop loop;
    Pipe pipe;
    ASSERT_EQ(::write(pipe.write, "x", 1), 1);
    std::unique_ptr<EventLoop::Watch> watch;
    std::unique_ptr<EventLoop::Timer> second;
    int secondRuns = 0;
    std::string captured = "still here";
    std::string seen;
    // `text` is a copy that lives inside the callback itself, so reading it after the reset shows
    // whether the loop keeps a running callback alive.
    watch = loop.watch(pipe.read, POLLIN, [&, text = captured](short) {
        watch.reset();
        seen = text;  // the capture must outlive the reset above
    });
    // Armed before `second` and due in the same turn, so it drops a timer whose deadline has
    // already passed.
    auto first = loop.timer([&] { second.reset(); });
    second = loop.timer([&] { ++secondRuns; });
    first->arm(MonotonicClock::now());
    second->arm(MonotonicClock::now());

    loop.runOnce(milliseconds(100));
    EXPECT_EQ(seen, "still here");
    EXPECT_EQ(secondRuns, 0);
    // The byte was never read, so a watch still registered would fire at once; false shows that
    // nothing is left to run.
    EXPECT_FALSE(loop.runOnce(milliseconds(10)));
}

TEST(PollLoopTest, HandlesMayOutliveTheirLoop) {
    std::unique_ptr<EventLoop::Timer> timer;
    {
        PollLoop loop;
        timer = loop.timer([] {});
        timer->arm(MonotonicClock::now());
    }
    timer.reset();  // must not touch the loop that is gone
}

TEST(PollLoopTest, HangUpsArriveWithoutAskingForEvents) {
    PollLoop loop;
    auto pipe = std::make_unique<Pipe>();
    short received = 0;
    // `poll` reports a hang-up even when no events are asked for.
    auto watch = loop.watch(pipe->read, 0, [&](short revents) { received = revents; });
    ::close(pipe->write);
    // Keeps the destructor from closing the same number again, which might belong to another
    // descriptor by then.
    pipe->write = -1;
    loop.runOnce(milliseconds(1000));
    EXPECT_TRUE(received & POLLHUP);
}

}  // namespace
}  // namespace beamwisp
