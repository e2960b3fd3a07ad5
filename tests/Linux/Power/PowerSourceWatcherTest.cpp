/*
 * Checks that changes of the power source are noticed from either of two places: the kernel's
 * uevents and UPower's signals on the system bus. Uevent::parse() turns a raw datagram into an
 * event, UeventMonitor filters by sender and subsystem, and PowerSourceWatcher makes one callback
 * of what is left. The watcher gets its monitor from a factory, which lets most tests feed it
 * through a plain socket. Callbacks run only while the loop turns, and only between start() and
 * stop().
 */
#include "Linux/Power/PowerSourceWatcher.hpp"

#include "Linux/DBus/ExportedObject.hpp"
#include "Linux/Loop/PollLoop.hpp"
#include "support/Linux/PrivateBus.hpp"
#include "support/Linux/ServiceThread.hpp"
#include "support/Patience.hpp"

#include <gtest/gtest.h>

#include <linux/netlink.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

namespace beamwisp {
namespace {

using namespace std::chrono_literals;

// Lays text out as the kernel does: action@path, then KEY=value entries, each part ended by a zero
// byte. The zeros are added as one-character strings, since a plain literal would be cut off at
// the first.
std::string datagram(const std::string& subsystem) {
    const std::string text = "change@/devices/LNXSYSTM:00/ACPI0003:00/power_supply/AC" + std::string(1, '\0') +
                             "ACTION=change" + std::string(1, '\0') + "SUBSYSTEM=" + subsystem + std::string(1, '\0') +
                             "POWER_SUPPLY_ONLINE=0";
    return text + std::string(1, '\0');
}

TEST(UeventTest, ParsesAKernelEventAndRefusesOtherText) {
    const auto event = Uevent::parse(datagram("power_supply"));
    ASSERT_TRUE(event);
    EXPECT_EQ(event->action, "change");
    EXPECT_EQ(event->devicePath, "/devices/LNXSYSTM:00/ACPI0003:00/power_supply/AC");
    EXPECT_EQ(event->properties.at("SUBSYSTEM"), "power_supply");
    EXPECT_EQ(event->properties.at("POWER_SUPPLY_ONLINE"), "0");

    // The length is given because the text has a zero inside: 7 letters, the zero and 4 more bytes
    // make 12. It has no action@path at its head, so it is refused.
    EXPECT_FALSE(Uevent::parse(std::string("libudev\0\xfe\xed\xca\xfe", 12)));
    EXPECT_FALSE(Uevent::parse(""));
    // The @ is there but no action stands before it, which is refused as well.
    EXPECT_FALSE(Uevent::parse("@/devices/x"));
}

// The kernel's events reach the watcher through a socket pair standing in for netlink.
class PowerSourceWatcherTest : public ::testing::Test {
protected:
    PollLoop loop;
    int changes = 0;
    // The test's end of the pair, in the kernel's role; the other end goes to the watcher.
    int sender = -1;
    std::unique_ptr<PowerSourceWatcher> watcher;

    void SetUp() override {
        int pair[2];
        // Datagram sockets keep message boundaries, so one send is one event, as with netlink.
        ASSERT_EQ(::socketpair(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0, pair), 0);
        sender = pair[0];
        // Shared so that the factory can be copied while the descriptor keeps a single owner. The
        // factory moves it out, so it can hand it over only once.
        auto receiver = std::make_shared<UniqueFd>(pair[1]);
        // The null pointer stands for no system bus, so UPower plays no part in this fixture.
        watcher = std::make_unique<PowerSourceWatcher>(
            loop, nullptr, [this] { ++changes; },
            [this, receiver](UeventMonitor::Callback callback) {
                return UeventMonitor::fromSocket(std::move(*receiver), loop, "power_supply", callback);
            });
    }
    void TearDown() override { ::close(sender); }

    void send(const std::string& subsystem) {
        const auto text = datagram(subsystem);
        ASSERT_EQ(::send(sender, text.data(), text.size(), 0), static_cast<ssize_t>(text.size()));
    }
};

TEST_F(PowerSourceWatcherTest, AKernelEventOfThePowerSupplyClassIsAChange) {
    watcher->start();
    EXPECT_TRUE(watcher->isStarted());
    // Sent first, so it has been read and dropped by the time the power supply's event is counted;
    // had it counted too, changes would be 2.
    send("input");
    send("power_supply");
    EXPECT_TRUE(loop.runUntil([&] { return changes > 0; }, test::patience));
    loop.runOnce(50ms);
    EXPECT_EQ(changes, 1);
}

TEST_F(PowerSourceWatcherTest, StartsOnceAndStopsListening) {
    // Stays queued in the socket pair, which is open though nobody reads it yet.
    send("power_supply");
    loop.runOnce(50ms);
    EXPECT_EQ(changes, 0);  // not started: nobody listens yet
    EXPECT_FALSE(watcher->isStarted());
    watcher->stop();  // stopping a stopped watcher does nothing

    watcher->start();
    watcher->start();  // a second start keeps the one socket (the factory has only one to give)
    // Nothing new was sent: the one change is the datagram that waited from before the start.
    EXPECT_TRUE(loop.runUntil([&] { return changes == 1; }, test::patience));

    watcher->stop();
    EXPECT_FALSE(watcher->isStarted());
    // Sent by hand, as send() expects success and this must fail.
    const auto text = datagram("power_supply");
    EXPECT_LT(::send(sender, text.data(), text.size(), 0), 0);  // the listening end is closed
    loop.runOnce(50ms);
    EXPECT_EQ(changes, 1);
}

// Another process can send to a netlink socket too; only the kernel's datagrams count.
TEST(UeventMonitorTest, DatagramsFromOtherProcessesAreDropped) {
    PollLoop loop;
    int events = 0;
    auto monitor = UeventMonitor::open(loop, "power_supply", [&](const Uevent&) { ++events; });
    // Some environments, such as containers, may not allow this socket; the test is then skipped,
    // not failed.
    if (!monitor) GTEST_SKIP() << "no kernel uevent socket here: " << monitor.error().description();

    const int forger = ::socket(AF_NETLINK, SOCK_DGRAM | SOCK_CLOEXEC, NETLINK_KOBJECT_UEVENT);
    ASSERT_GE(forger, 0);
    // The port id is left at zero, so the kernel picks a free one when the socket is bound.
    sockaddr_nl self{};
    self.nl_family = AF_NETLINK;
    ASSERT_EQ(::bind(forger, reinterpret_cast<sockaddr*>(&self), sizeof self), 0);
    sockaddr_nl target{};
    socklen_t length = sizeof target;
    // The monitor's own port id, to send to it directly.
    int monitorFd = -1;
    // The monitor does not give out its descriptor, so it is searched for, starting after the
    // three standard streams. A match is a netlink socket of the uevent protocol that listens to
    // group 1, the kernel's own events, and is not the forger.
    for (int fd = 3; fd < 1024 && monitorFd < 0; ++fd) {
        sockaddr_nl probe{};
        socklen_t probeLength = sizeof probe;
        int protocol = 0;
        socklen_t protocolLength = sizeof protocol;
        if (fd != forger && ::getsockname(fd, reinterpret_cast<sockaddr*>(&probe), &probeLength) == 0 &&
            probe.nl_family == AF_NETLINK &&
            ::getsockopt(fd, SOL_SOCKET, SO_PROTOCOL, &protocol, &protocolLength) == 0 &&
            protocol == NETLINK_KOBJECT_UEVENT && probe.nl_groups == 1) {
            monitorFd = fd;
            target = probe;
        }
    }
    ASSERT_GE(monitorFd, 0);
    // With no group set, the datagram goes to the monitor's port id alone and not to other
    // listeners on the machine.
    target.nl_groups = 0;
    const auto text = datagram("power_supply");
    const auto sent = ::sendto(forger, text.data(), text.size(), 0, reinterpret_cast<sockaddr*>(&target), length);
    ::close(forger);
    if (sent < 0) GTEST_SKIP() << "this kernel does not let one netlink socket send to another";
    // The text is a valid power supply event, so nothing but its sender can be the reason for
    // dropping it.
    loop.runOnce(200ms);
    EXPECT_EQ(events, 0);
}

// UPower's signals count while UPower owns its name, even when it starts after the watcher.
TEST(PowerSourceWatcherUPowerTest, UPowerPropertyChangesAreChanges) {
    test::PrivateBus systemDaemon;
    Bus system = systemDaemon.connect();
    PollLoop loop;
    system.attach(loop);
    int changes = 0;
    // The factory gives no monitor, so a change can come only from UPower; the watcher must still
    // count as started.
    PowerSourceWatcher watcher(
        loop, &system, [&] { ++changes; },
        [](UeventMonitor::Callback) -> std::unique_ptr<UeventMonitor> { return nullptr; });
    watcher.start();
    ASSERT_TRUE(watcher.isStarted());

    // Started after the watcher on purpose: the owner of the name has to be learned from its
    // arrival, not only looked up at the start.
    test::ServiceThread upower(systemDaemon.address(), [](Bus& bus, PollLoop&) {
        if (!bus.requestName("org.freedesktop.UPower")) throw std::runtime_error("name taken");
    });
    // Let the watcher learn the new owner before the signal comes.
    loop.runOnce(100ms);
    loop.runOnce(100ms);
    // Sent over the service's own connection, so the signal comes from the owner of UPower's name.
    upower.run([](Bus& bus) {
        // Not exported as an object; it only tells emitPropertiesChanged() how to read the value
        // that goes into the signal.
        ExportedInterface device{"org.freedesktop.UPower.Device",
                                 {},
                                 {{"Percentage", "d", [](Message& m) { return m.append("d", 41.0); }}},
                                 {}};
        emitPropertiesChanged(bus, "/org/freedesktop/UPower/devices/battery_BAT0", device, {"Percentage"});
    });
    EXPECT_TRUE(loop.runUntil([&] { return changes > 0; }, test::patience));
}

}  // namespace
}  // namespace beamwisp
