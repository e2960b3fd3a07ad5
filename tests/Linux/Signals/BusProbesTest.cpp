/*
 * Asks BusProbes for Bluetooth device names and known Wi-Fi networks over a private bus, where
 * fakes of BlueZ and NetworkManager answer. Each probe is a single call that returns its list
 * directly, so no poll loop is needed.
 */
#include "Linux/Signals/BusProbes.hpp"

#include "support/Linux/FakeBlueZ.hpp"
#include "support/Linux/FakeNetworkManager.hpp"
#include "support/Linux/PrivateBus.hpp"
#include "support/Patience.hpp"

#include <gtest/gtest.h>

namespace beamwisp {
namespace {

using namespace std::chrono_literals;
using Strings = std::vector<std::string>;

TEST(BusProbesTest, ConnectedBluetoothDevicesAreNamedByAliasElseName) {
    test::PrivateBus systemBus;
    // A missing or empty alias falls back to the name, giving "Keyboard K380" and "Headset". The
    // mouse is dropped as not connected, and the last device because it has neither alias nor
    // name.
    test::FakeBlueZ bluez(systemBus, {
                                         {.alias = "Kitchen Speaker", .name = "JBL Flip 5", .connected = true},
                                         {.alias = "Mouse", .name = "Mouse", .connected = false},
                                         {.alias = std::nullopt, .name = "Keyboard K380", .connected = true},
                                         {.alias = "", .name = "Headset", .connected = true},
                                         {.alias = std::nullopt, .name = std::nullopt, .connected = true},
                                     });
    auto bus = systemBus.connect();
    EXPECT_EQ(BusProbes::connectedBluetoothDeviceNames(bus, test::patience),
              (Strings{"Kitchen Speaker", "Keyboard K380", "Headset"}));
}

TEST(BusProbesTest, KnownNetworksAreListedOnceEachInConnectionOrder) {
    test::PrivateBus systemBus;
    // The second "Home" and the profiles with a missing or empty SSID are left out. An SSID is raw
    // bytes: C3 A9 is valid UTF-8 for é, while FF is not and becomes the replacement character
    // U+FFFD.
    test::FakeNetworkManager networkManager(systemBus, {
                                                           {.ssid = "Home"},
                                                           {.ssid = std::nullopt},  // wired
                                                           {.ssid = "Caf\xC3\xA9"},
                                                           {.ssid = "Home"},
                                                           {.ssid = ""},
                                                           {.ssid = "Bad\xFF"},
                                                       });
    auto bus = systemBus.connect();
    EXPECT_EQ(BusProbes::knownWiFiNetworkNames(bus, test::patience), (Strings{"Home", "Café", "Bad\uFFFD"}));
}

TEST(BusProbesTest, WithoutTheServicesTheAnswersAreEmpty) {
    test::PrivateBus systemBus;
    // The daemon runs but nobody owns the services' names, so the probes must turn failed calls
    // into empty lists.
    auto bus = systemBus.connect();
    EXPECT_TRUE(BusProbes::connectedBluetoothDeviceNames(bus, test::patience).empty());
    EXPECT_TRUE(BusProbes::knownWiFiNetworkNames(bus, test::patience).empty());
}

}  // namespace
}  // namespace beamwisp
