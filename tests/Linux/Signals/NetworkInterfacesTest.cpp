/*
 * Checks that address entries sharing an interface name merge into one interface, and that the
 * live machine's list contains loopback.
 */
#include "Linux/Signals/NetworkInterfaces.hpp"

#include <gtest/gtest.h>

namespace beamwisp {
namespace {

TEST(NetworkInterfacesTest, EntriesOfOneNameMergeIntoOneInterface) {
    const auto merged = NetworkInterfaces::merged({
        {"wg0", true, false},  // its IPv6 address
        {"eth0", false, false},
        {"wg0", false, true},  // its IPv4 address, listed apart
    });
    // The wg0 entries (true, false) and (false, true) combine to (true, true), and eth0 is
    // expected first although wg0 was listed first.
    EXPECT_EQ(merged, (std::vector<NetworkInterface>{{"eth0", false, false}, {"wg0", true, true}}));
}

TEST(NetworkInterfacesTest, TheMachinesOwnInterfacesIncludeLoopback) {
    const auto interfaces = NetworkInterfaces::current();
    EXPECT_TRUE(std::any_of(interfaces.begin(), interfaces.end(), [](const auto& i) { return i.name == "lo"; }));
}

}  // namespace
}  // namespace beamwisp
