/*
 * Tests how clock jumps and time-zone changes reach one callback through the event loop. A fixture
 * gives each monitor a temporary folder in place of /etc and an eventfd timer in place of the
 * kernel's, so a test can cause either change at will. Replacing the localtime link drives the
 * zone path and clockWasSet() the timer path; what the monitor tells is gathered in a vector while
 * the loop is run. One test opens the real kernel timer instead and reads its settings back from
 * /proc.
 */
#include "Linux/Clock/ClockChangeMonitor.hpp"

#include "Foundation/HostTimeZone.hpp"
#include "Foundation/UserContext.hpp"
#include "Linux/Loop/PollLoop.hpp"
#include "support/Patience.hpp"
#include "support/TemporaryFolder.hpp"

#include <gtest/gtest.h>

#include <sys/eventfd.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace beamwisp {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// The kernel cancels the timer only when the machine's clock is set, which no test may do; that
// the timer is armed for it is read back from the kernel.
TEST(ClockJumpTimerTest, TheKernelTimerIsArmedToBeCancelledWhenTheClockIsSet) {
    auto timer = ClockJumpTimer::open();
    ASSERT_TRUE(timer) << timer.error().description();
    // For a timerfd, fdinfo shows the clock, the flags and the time left; a pair of zeros in
    // it_value would mean that the timer isn't armed.
    std::ifstream info("/proc/self/fdinfo/" + std::to_string((*timer)->descriptor()));
    std::stringstream text;
    text << info.rdbuf();
    EXPECT_NE(text.str().find("clockid: 0\n"), std::string::npos) << text.str();  // CLOCK_REALTIME
    // TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET
    EXPECT_NE(text.str().find("settime flags: 03\n"), std::string::npos) << text.str();
    EXPECT_EQ(text.str().find("it_value: (0, 0)"), std::string::npos) << text.str();  // armed

    EXPECT_FALSE((*timer)->takeClockSet());  // nothing happened to the clock
}

// Stands in for the kernel's timer: readable when the test says the clock was set.
class SignalledTimer final : public ClockJumpTimer {
public:
    // Non-blocking, so that takeClockSet() with nothing pending returns false where it would
    // otherwise hang.
    explicit SignalledTimer(int* taken) : m_event(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)), m_taken(taken) {}
    int descriptor() const override { return m_event.get(); }
    bool takeClockSet() override {
        std::uint64_t count = 0;
        // A read takes the whole counter and resets it to zero, so two clockWasSet() calls before
        // one read leave a count of 2 and are taken as one jump. A failed read gives -1, which
        // doesn't equal 8, and m_taken is left alone.
        const bool set = ::read(m_event.get(), &count, sizeof count) == sizeof count;
        if (set) ++*m_taken;
        return set;
    }
    void clockWasSet() {
        const std::uint64_t one = 1;
        ASSERT_EQ(::write(m_event.get(), &one, sizeof one), static_cast<ssize_t>(sizeof one));
    }

private:
    UniqueFd m_event;
    // Points into the fixture, so the count can still be read after the timer is gone.
    int* m_taken;
};

class ClockChangeMonitorTest : public ::testing::Test {
protected:
    test::TemporaryFolder etc;
    PollLoop loop;
    int timersTaken = 0;
    // Set when the factory in sources() is called, and owned by whoever called it: null before
    // that, and not to be used once the monitor has let the timer go.
    SignalledTimer* timer = nullptr;
    std::vector<ClockChange> changes;
    // The zone that adopting a new one replaces, put back after each test.
    TimeZone before = SystemUserContext().timeZone();

    void TearDown() override { adoptSystemTimeZone(before); }

    void linkLocaltime(const std::string& target) {
        // create_symlink() fails if the name exists, so the link is made under another name and
        // renamed over the old one; a localtime already there is never absent in between.
        const fs::path fresh = etc.path() / "localtime.new";
        fs::create_symlink(target, fresh);
        fs::rename(fresh, etc.path() / "localtime");  // as timedatectl replaces it
    }
    ClockChangeMonitor::Sources sources(std::optional<std::string> tz = std::nullopt) {
        return {etc.path(), std::move(tz), [this]() -> tl::expected<std::unique_ptr<ClockJumpTimer>, DBusError> {
                    auto made = std::make_unique<SignalledTimer>(&timersTaken);
                    timer = made.get();
                    return made;
                }};
    }
    void start(ClockChangeMonitor& monitor) {
        monitor.start([this](ClockChange change) { changes.push_back(change); });
    }
    bool waitForChanges(std::size_t count) {
        return loop.runUntil([&] { return changes.size() >= count; }, test::patience);
    }
};

TEST_F(ClockChangeMonitorTest, AClockJumpSeenThroughTheTimerIsAClockChange) {
    ClockChangeMonitor monitor(loop, sources());
    start(monitor);
    ASSERT_TRUE(timer);
    EXPECT_FALSE(monitor.timerError());
    timer->clockWasSet();
    ASSERT_TRUE(waitForChanges(1));
    EXPECT_EQ(changes, std::vector{ClockChange::clockSet});
    EXPECT_EQ(timersTaken, 1);
}

TEST_F(ClockChangeMonitorTest, ANewZoneBecomesTheSystemUserContextsZoneBeforeItIsTold) {
    linkLocaltime("/usr/share/zoneinfo/Europe/Berlin");
    ClockChangeMonitor monitor(loop, sources());
    // Filled inside the callback, to show that the system context already had the new zone when
    // the change was told, not merely afterwards.
    std::optional<TimeZone> zoneWhenTold;
    monitor.start([&](ClockChange change) {
        changes.push_back(change);
        zoneWhenTold = SystemUserContext().timeZone();
    });
    EXPECT_FALSE(monitor.zoneWatchError());
    EXPECT_EQ(monitor.timeZone(), TimeZone::named("Europe/Berlin"));

    std::ofstream(etc.path() / "hostname") << "elsewhere\n";  // not about the zone
    linkLocaltime("../usr/share/zoneinfo/America/New_York");
    ASSERT_TRUE(waitForChanges(1));
    // One more turn, so that a second report of the change, or one for hostname, would be caught.
    loop.runOnce(50ms);
    EXPECT_EQ(changes, std::vector{ClockChange::timeZone});
    EXPECT_EQ(zoneWhenTold, TimeZone::named("America/New_York"));
    EXPECT_EQ(SystemUserContext().timeZone(), TimeZone::named("America/New_York"));
}

TEST_F(ClockChangeMonitorTest, ReplacingTheLinkWithTheSameZoneIsNoChange) {
    linkLocaltime("/usr/share/zoneinfo/Europe/Berlin");
    ClockChangeMonitor monitor(loop, sources());
    start(monitor);
    // Another path to the same zone: posix/ must not count as part of the name, so Berlin is
    // replaced by Berlin.
    linkLocaltime("/usr/share/zoneinfo/posix/Europe/Berlin");
    timer->clockWasSet();  // a marker: once it is told, the folder's events were read too
    ASSERT_TRUE(waitForChanges(1));
    linkLocaltime("/usr/share/zoneinfo/Asia/Tokyo");
    ASSERT_TRUE(waitForChanges(2));
    EXPECT_EQ(changes, (std::vector{ClockChange::clockSet, ClockChange::timeZone}));
}

// With TZ set, the process keeps TZ's zone whatever /etc says.
TEST_F(ClockChangeMonitorTest, UnderTZTheLinkDoesNotMatter) {
    linkLocaltime("/usr/share/zoneinfo/Europe/Berlin");
    ClockChangeMonitor monitor(loop, sources("Pacific/Auckland"));
    start(monitor);
    EXPECT_EQ(monitor.timeZone(), TimeZone::named("Pacific/Auckland"));
    linkLocaltime("/usr/share/zoneinfo/Asia/Tokyo");
    timer->clockWasSet();  // a marker: once it is told, the folder's events were read too
    ASSERT_TRUE(waitForChanges(1));
    loop.runOnce(50ms);
    EXPECT_EQ(changes, std::vector{ClockChange::clockSet});
}

TEST_F(ClockChangeMonitorTest, StartedOrStoppedItLeavesTheLoopAsleep) {
    ClockChangeMonitor monitor(loop, sources());
    start(monitor);
    EXPECT_FALSE(loop.runOnce(100ms));

    monitor.stop();
    EXPECT_FALSE(monitor.isStarted());
    // A folder watch that outlived stop() would wake the loop here.
    linkLocaltime("/usr/share/zoneinfo/Asia/Tokyo");
    EXPECT_FALSE(loop.runOnce(100ms));
    EXPECT_TRUE(changes.empty());
}

TEST_F(ClockChangeMonitorTest, AMissingFolderIsReportedAndTheTimerStillWorks) {
    auto missing = sources();
    missing.etc = etc.path() / "absent";
    ClockChangeMonitor monitor(loop, missing);
    start(monitor);
    // The folder's failure is kept apart from the timer's: the timer must have been opened all the
    // same, as the jump below shows.
    ASSERT_TRUE(monitor.zoneWatchError());
    EXPECT_EQ(monitor.zoneWatchError()->name, "ENOENT");
    timer->clockWasSet();
    EXPECT_TRUE(waitForChanges(1));
}

}  // namespace
}  // namespace beamwisp
