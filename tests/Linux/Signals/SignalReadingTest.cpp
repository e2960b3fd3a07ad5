/*
 * Runs one capture pass over a temporary proc and sys tree and checks which fields of the reading
 * get filled. A field stays absent when its signal was not requested or its source could not be
 * read, while a source that was read and found nothing gives false or an empty list. Bluetooth
 * names come from a fake service on a private bus. The fixture runs each pass on a short-lived
 * thread and joins it before looking at the result.
 */
#include "Linux/Signals/SignalReading.hpp"

#include "Foundation/MainQueue.hpp"
#include "Linux/Signals/CPULoadReader.hpp"
#include "Linux/Signals/DeviceProbes.hpp"
#include "support/Linux/FakeBlueZ.hpp"
#include "support/Linux/PrivateBus.hpp"
#include "support/TemporaryFolder.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <thread>

namespace beamwisp {
namespace {

using S = SystemSignal;
// A fixed time lets a whole reading be compared for equality.
const Date at{700000000};

// capture refuses the main thread, so every pass runs on a thread of its own.
struct SignalReadingTest : ::testing::Test {
    std::shared_ptr<ManualMainQueue> mainQueue = std::make_shared<ManualMainQueue>();
    test::TemporaryFolder proc, sys;
    DeviceProbes devices{{proc.path(), sys.path()}};
    CPULoadReader reader{proc.path()};

    void SetUp() override { MainQueue::setShared(mainQueue); }
    void TearDown() override { MainQueue::setShared(nullptr); }

    SignalReading capture(const SystemSignals& requested, Bus* bus = nullptr) {
        SignalReading reading;
        // The lambda writes to a local by reference, so the join must come before the return.
        std::thread([&] { reading = SignalReading::capture(requested, reader, devices, bus, at); }).join();
        return reading;
    }
    // Marks a playback stream as running, which makes audio true but leaves microphone false.
    void playing() const {
        std::filesystem::create_directories(proc.path() / "asound/card0/pcm0p/sub0");
        std::ofstream(proc.path() / "asound/card0/pcm0p/sub0/status") << "state: RUNNING\n";
    }
};

TEST_F(SignalReadingTest, NothingRequestedReadsNothing) {
    // These three signals fill no field here, so the result equals a reading that carries just its
    // time.
    EXPECT_EQ(capture({S::power, S::displays, S::volumes}), SignalReading{.at = at});
}

TEST_F(SignalReadingTest, OnlyTheRequestedHalfOfTheAudioWalkIsKept) {
    playing();
    const auto reading = capture({S::audio});
    EXPECT_EQ(reading.audio, true);
    EXPECT_EQ(reading.microphone, std::nullopt);
}

TEST_F(SignalReadingTest, AFailedCPUReadLeavesTheOthersFilled) {
    playing();
    const auto reading = capture({S::cpu, S::camera, S::microphone, S::audio, S::bluetooth, S::vpn});
    // One failed source must not end the pass: cpu stays absent while the fields after it are
    // still filled.
    EXPECT_EQ(reading.cpu, std::nullopt) << "this /proc has no stat file";
    EXPECT_EQ(reading.camera, false);
    EXPECT_EQ(reading.microphone, false);
    EXPECT_EQ(reading.audio, true);
    EXPECT_EQ(reading.bluetooth, std::vector<std::string>{}) << "asked, so empty rather than absent";
    EXPECT_TRUE(reading.vpn.has_value());
}

TEST_F(SignalReadingTest, BluetoothIsAskedOnTheBusGiven) {
    test::PrivateBus systemBus;
    test::FakeBlueZ bluez(systemBus, {{.alias = "Speaker", .name = "Speaker", .connected = true}});
    std::vector<std::string> names;
    std::thread([&] {
        auto bus = systemBus.connect();  // a connection belongs to the thread that uses it
        names = *SignalReading::capture({S::bluetooth}, reader, devices, &bus, at).bluetooth;
    }).join();
    EXPECT_EQ(names, std::vector<std::string>{"Speaker"});
}

TEST_F(SignalReadingTest, OnTheMainThreadItStopsTheProgram) {
    // The call is made directly, without the fixture's helper, because that helper would move it
    // off the main thread.
    EXPECT_DEATH(SignalReading::capture({S::cpu}, reader, devices, nullptr, at), "main thread");
}

}  // namespace
}  // namespace beamwisp
