#include "Linux/Signals/WiFiMonitor.hpp"

#include "Foundation/MainQueue.hpp"
#include "Linux/Loop/PollLoop.hpp"
#include "support/Linux/FakeNetworkManager.hpp"
#include "support/Linux/PrivateBus.hpp"
#include "support/Patience.hpp"

#include <gtest/gtest.h>

namespace beamwisp {
namespace {

using namespace std::chrono_literals;
using Device = test::FakeNetworkManager::Device;

// A laptop's Wi-Fi on "Home" (access point 0), a second network in range, and a wired port.
struct WiFiMonitorTest : ::testing::Test {
    std::shared_ptr<ManualMainQueue> mainQueue = std::make_shared<ManualMainQueue>();
    test::PrivateBus systemBus;
    test::FakeNetworkManager networkManager{
        systemBus,
        {},
        {Device{.wireless = true, .activeAccessPoint = 0}, Device{.wireless = false}},
        {"Home", "Office"}};
    PollLoop loop;
    Bus bus = systemBus.connect();
    std::unique_ptr<WiFiMonitor> monitor = std::make_unique<WiFiMonitor>(bus);
    int changes = 0;

    void SetUp() override {
        MainQueue::setShared(mainQueue);
        bus.attach(loop);
        monitor->onChange = [this] { ++changes; };
        monitor->start();
    }
    void TearDown() override { MainQueue::setShared(nullptr); }

    // Whether a change reached the main queue (not yet run).
    bool arrived() {
        return loop.runUntil([&] { return mainQueue->pendingCount() > 0; }, test::patience);
    }
    // Runs the loop and the main queue until `count` changes were told, then a little longer, so
    // a change told twice would show.
    void awaitChanges(int count) {
        loop.runUntil(
            [&] {
                mainQueue->drain();
                return changes >= count;
            },
            test::patience);
        loop.runOnce(50ms);
        mainQueue->drain();
    }
};

TEST_F(WiFiMonitorTest, ANetworkChangeThenALinkChangeAreTwoChanges) {
    networkManager.setActiveAccessPoint(0, 1);
    awaitChanges(1);
    EXPECT_EQ(changes, 1);
    networkManager.changeState(0);
    awaitChanges(2);
    EXPECT_EQ(changes, 2);
}

TEST_F(WiFiMonitorTest, OnlyTheActiveAccessPointsNameAndTheWirelessDevicesCount) {
    networkManager.setSsid(1, "Office 2");  // in range, not joined
    networkManager.changeState(1);          // the wired port
    networkManager.setSsid(0, "Home 5G");   // told after the two above, which tell nothing
    awaitChanges(1);
    EXPECT_EQ(changes, 1);
}

TEST_F(WiFiMonitorTest, TheSameSignalFromAnotherSenderIsNoChange) {
    auto impostor = systemBus.connect();
    auto signal = impostor.newSignal(test::FakeNetworkManager::devicePath(0), "org.freedesktop.NetworkManager.Device",
                                     "StateChanged");
    ASSERT_TRUE(signal);
    signal->append("uuu", 100u, 30u, 0u);
    ASSERT_TRUE(impostor.send(*signal));
    impostor.dispatch();
    networkManager.changeState(0);  // the real one, after it
    awaitChanges(1);
    EXPECT_EQ(changes, 1);
}

TEST_F(WiFiMonitorTest, AMonitorGoneBeforeItsTurnCallsNothing) {
    networkManager.changeState(0);
    ASSERT_TRUE(arrived());
    monitor.reset();
    mainQueue->drain();
    EXPECT_EQ(changes, 0);
}

TEST_F(WiFiMonitorTest, StopKeepsOnChangeForAChangeAlreadyOnItsWay) {
    networkManager.changeState(0);
    ASSERT_TRUE(arrived());
    monitor->stop();
    mainQueue->drain();
    EXPECT_EQ(changes, 1);
    networkManager.changeState(0);
    loop.runOnce(200ms);
    mainQueue->drain();
    EXPECT_EQ(changes, 1) << "stopped: nothing new is told";
}

TEST_F(WiFiMonitorTest, TheCurrentNetworkIsTheActiveAccessPointsName) {
    EXPECT_EQ(WiFiMonitor::currentNetworkName(bus, test::patience), "Home");
    networkManager.setActiveAccessPoint(0, std::nullopt);
    EXPECT_EQ(WiFiMonitor::currentNetworkName(bus, test::patience), std::nullopt);
}

}  // namespace
}  // namespace beamwisp
