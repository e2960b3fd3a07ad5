/*
 * Checks that the power source reads a fixture tree and passes on change events, which the test
 * sends as kernel-style messages through a socket pair. The loop must turn before a handler can
 * count an event. A second start must replace the first handler, and stopping must close the
 * watcher's socket.
 */
#include "Beamwisp/Services/SystemServices/SystemPowerSource.hpp"

#include "Linux/Loop/PollLoop.hpp"
#include "support/FixtureTree.hpp"
#include "support/Patience.hpp"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <unistd.h>

#include <string>

namespace beamwisp {
namespace {

using namespace std::chrono_literals;

// The kernel's events come through a socket pair standing in for netlink; each start takes the
// receiving end anew, as a new watcher opens a new socket.
class SystemPowerSourceTest : public ::testing::Test {
protected:
    PollLoop loop;
    int sender = -1;
    UniqueFd receiver;
    SystemPowerSource source{loop, nullptr, PowerSupplyReader(test::sysfsFixture("laptop-on-mains")),
                             [this](UeventMonitor::Callback callback) {
                                 // Moves the receiving end out of the fixture, so pair() has to
                                 // run again before another start.
                                 return UeventMonitor::fromSocket(std::move(receiver), loop, "power_supply",
                                                                  std::move(callback));
                             }};

    void SetUp() override { pair(); }
    void TearDown() override { ::close(sender); }
    // On the first call `sender` is -1 and this close merely fails. The function returns void
    // because ASSERT_EQ needs that.
    void pair() {
        ::close(sender);
        int ends[2];
        ASSERT_EQ(::socketpair(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0, ends), 0);
        sender = ends[0];
        receiver = UniqueFd(ends[1]);
    }
    // False once nobody listens at the other end.
    bool send() {
        const std::string nul(1, '\0');
        // The message is a header with action and path, then KEY=value fields, each ended by a
        // zero byte. `nul` is a string of length one because appending the literal "\0" would add
        // nothing.
        const std::string text = "change@/devices/AC" + nul + "ACTION=change" + nul + "SUBSYSTEM=power_supply" + nul;
        return ::send(sender, text.data(), text.size(), 0) == static_cast<ssize_t>(text.size());
    }
};

TEST_F(SystemPowerSourceTest, ReadsTheTreeAndTellsTheLatestHandlerOfChanges) {
    EXPECT_EQ(source.currentReading(), (PowerReading{true, false, 50}));
    int first = 0, second = 0;
    source.start([&] { ++first; });
    ASSERT_TRUE(send());
    ASSERT_TRUE(loop.runUntil([&] { return first == 1; }, test::patience));

    pair();
    source.start([&] { ++second; });
    ASSERT_TRUE(send());
    ASSERT_TRUE(loop.runUntil([&] { return second == 1; }, test::patience));
    // The second event must not have reached the handler of the first start.
    EXPECT_EQ(first, 1);

    source.stop();
    EXPECT_FALSE(send()) << "the watcher's socket is closed";
    loop.runOnce(50ms);
    EXPECT_EQ(second, 1);
}

}  // namespace
}  // namespace beamwisp
