/*
 * Sends hand-built datagrams through a socket pair whose receiving end carries the filter, and
 * checks which of them arrive. SetUp attaches the filter before anything is sent; passes() then
 * sends one datagram and looks for it at once, so the queue is empty again for the next case. One
 * test covers matching, foreign and oddly laid out messages, the other varies the header's length.
 */
#include "Linux/Power/UeventFilter.hpp"

#include "Foundation/UniqueFd.hpp"

#include <gtest/gtest.h>

#include <sys/socket.h>

#include <string>
#include <vector>

namespace beamwisp {
namespace {

using namespace std::string_literals;

// A device event as the kernel lays it out.
std::string kernelEvent(const std::string& action, const std::string& devicePath, const std::string& subsystem) {
    // The terminators are appended as single chars, because a NUL inside a plain literal would end
    // the string there.
    return action + "@" + devicePath + '\0' + "ACTION=" + action + '\0' + "DEVPATH=" + devicePath + '\0' +
           "SUBSYSTEM=" + subsystem + '\0' + "SEQNUM=4711" + '\0';
}

// The filter on the receiving end of a datagram socket pair: what the kernel lets through arrives.
class UeventFilterTest : public ::testing::Test {
protected:
    UniqueFd sender;
    UniqueFd receiver;

    void SetUp() override {
        int pair[2];
        ASSERT_EQ(::socketpair(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0, pair), 0);
        sender.reset(pair[0]);
        receiver.reset(pair[1]);
        ASSERT_TRUE(UeventFilter::attach(receiver.get(), "power_supply"));
    }

    // Whether the datagram came through whole.
    bool passes(const std::string& datagram) {
        // A datagram the filter drops still counts as sent in full, so the size is checked in both
        // outcomes.
        EXPECT_EQ(::send(sender.get(), datagram.data(), datagram.size(), 0), static_cast<ssize_t>(datagram.size()));
        std::vector<char> buffer(datagram.size() + 16);
        // Without MSG_DONTWAIT a dropped datagram would leave the test blocked here forever.
        const ssize_t size = ::recv(receiver.get(), buffer.data(), buffer.size(), MSG_DONTWAIT);
        if (size < 0) return false;
        EXPECT_EQ(std::string(buffer.data(), static_cast<std::size_t>(size)), datagram);
        return true;
    }
};

// The subsystem has to match whole, so neither a longer nor a shorter name passes. Messages whose
// subsystem the filter cannot find where it looks are let through, even when they name block.
TEST_F(UeventFilterTest, OnlyTheWatchedSubsystemsEventsComeThrough) {
    const struct {
        const char* name;
        std::string datagram;
        bool passes;
    } cases[] = {
        {"the power supply changes",
         kernelEvent("change", "/devices/LNXSYSTM:00/ACPI0003:00/power_supply/AC", "power_supply"), true},
        {"a battery appears",
         kernelEvent("add", "/devices/pci0000:00/usb1/1-2/power_supply/hidpp_battery_0", "power_supply"), true},
        {"a loop device for a mount", kernelEvent("change", "/devices/virtual/block/loop7", "block"), false},
        {"a mount's backing device info", kernelEvent("add", "/devices/virtual/bdi/7:7", "bdi"), false},
        {"a subsystem that starts like ours", kernelEvent("change", "/devices/x/power_supply/AC", "power_supplyx"),
         false},
        {"a subsystem ours starts with", kernelEvent("change", "/devices/x/power/AC", "power"), false},
        {"an event laid out otherwise", "change@/devices/x/power_supply/AC\0ACTION=change\0SUBSYSTEM=block\0"s, true},
        {"a header longer than the filter looks",
         kernelEvent("change", "/devices/" + std::string(300, 'd') + "/block/sda", "block"), true},
        {"a message of udev's own", "libudev\0\xfe\xed\xca\xfe"s + std::string(40, '\x01'), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(passes(c.datagram), c.passes);
    }
}

// The header's end is looked for four bytes at a time: every place within a word counts.
TEST_F(UeventFilterTest, TheHeadersEndIsFoundAtEveryPlaceInAWord) {
    // "change@/devices/" takes 16 bytes, so lengths 1 to 8 put the header's NUL at offsets 17 to
    // 24, which is each place in a four-byte word twice.
    for (std::size_t length = 1; length <= 8; ++length) {
        const std::string devicePath = "/devices/" + std::string(length, 'p');
        SCOPED_TRACE(devicePath);
        EXPECT_TRUE(passes(kernelEvent("change", devicePath, "power_supply")));
        EXPECT_FALSE(passes(kernelEvent("change", devicePath, "drm")));
    }
}

}  // namespace
}  // namespace beamwisp
