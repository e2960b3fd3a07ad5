/*
 * Checks that a VPN is reported when some interface has a known tunnel prefix, is up and has IPv4,
 * all three at once. The detector works on a passed-in list, so interfaces are written as
 * literals: name, up flag, IPv4 flag.
 */
#include "BeamwispKit/Automation/VPNDetector.hpp"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

using namespace beamwisp;

namespace {

struct VPNCase {
    const char* name;
    std::vector<NetworkInterface> interfaces;
    bool connected;
};

}  // namespace

TEST(VPNDetectorTest, AVPNIsATunnelThatIsUpWithIPv4) {
    // The negative rows each break one condition: "wg0" is down, "utun0" lacks IPv4, "UTUN0" has
    // the wrong case, and "mytun0" holds "tun" but does not start with it.
    const VPNCase cases[] = {
        {"a tunnel among others", {{"utun4", true, true}, {"en0", true, true}}, true},
        {"tunnels without IPv4", {{"utun0", true, false}, {"utun1", true, false}}, false},
        {"prefixes compare with case", {{"UTUN0", true, true}}, false},
        {"a tunnel that is down", {{"wg0", false, true}}, false},
        {"WireGuard", {{"wg0", true, true}}, true},
        {"a tap device", {{"tap1", true, true}}, true},
        {"a prefix inside the name is not a prefix", {{"mytun0", true, true}}, false},
        {"no interfaces", {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(VPNDetector::isConnected(c.interfaces), c.connected);
    }
}

TEST(VPNDetectorTest, EveryTunnelPrefixCounts) {
    // Fixes the exact list, because the loop below would still pass if a prefix were dropped.
    EXPECT_EQ(VPNDetector::tunnelPrefixes,
              (std::array<std::string_view, 6>{"utun", "ipsec", "ppp", "tun", "tap", "wg"}));
    for (const std::string_view prefix : VPNDetector::tunnelPrefixes) {
        SCOPED_TRACE(prefix);
        EXPECT_TRUE(VPNDetector::isConnected({{std::string(prefix) + "0", true, true}}));
    }
}

TEST(VPNDetectorTest, InterfacesCompareByValue) {
    const NetworkInterface wireGuard{"wg0", true, true};
    EXPECT_EQ(wireGuard, (NetworkInterface{"wg0", true, true}));
    EXPECT_NE(wireGuard, (NetworkInterface{"wg0", true, false}));
    EXPECT_NE(wireGuard, (NetworkInterface{"wg0", false, true}));
    EXPECT_NE(wireGuard, (NetworkInterface{"wg1", true, true}));
    // Equal interfaces built separately must hash alike.
    EXPECT_EQ(std::hash<NetworkInterface>{}(wireGuard), std::hash<NetworkInterface>{}({"wg0", true, true}));
}
