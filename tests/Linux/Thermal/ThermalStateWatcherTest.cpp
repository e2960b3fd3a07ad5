/*
 * Checks when the thermal level is read again and when a change is told. Without start,
 * currentLevel answers from its last reading until that is one interval old by the injected clock.
 * After start, a timer on the poll loop takes the readings and calls the handler when the level
 * differs. Stopping removes the timer, also from inside the handler.
 */
#include "Linux/Thermal/ThermalStateWatcher.hpp"

#include "Linux/Loop/PollLoop.hpp"
#include "support/Patience.hpp"
#include "support/TemporaryFolder.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace beamwisp {
namespace {

using namespace std::chrono_literals;

// A one-zone sysfs tree whose temperature the test sets; no trips, so the fixed limits apply.
class ThermalStateWatcherTest : public ::testing::Test {
protected:
    test::TemporaryFolder sys;
    PollLoop loop;
    // Moves only when a test advances it, so the age of a reading does not depend on real time.
    MonotonicClock::time_point now{};

    void SetUp() override {
        std::filesystem::create_directories(zone());
        setCelsius(40);
    }
    std::filesystem::path zone() const { return sys.path() / "class" / "thermal" / "thermal_zone0"; }
    // The file holds thousandths of a degree: 40 is written as 40000.
    void setCelsius(int celsius) { std::ofstream(zone() / "temp") << celsius * 1000 << "\n"; }
    ThermalStateWatcher watcher(std::chrono::milliseconds interval) {
        return ThermalStateWatcher(loop, ThermalZoneReader(sys.path()), interval, [this] { return now; });
    }
};

TEST_F(ThermalStateWatcherTest, AnswersFromMemoryUntilTheReadingIsOneIntervalOld) {
    auto thermal = watcher(5s);
    EXPECT_EQ(thermal.currentLevel(), ThermalLevel::nominal);
    setCelsius(95);
    now += 4s;
    EXPECT_EQ(thermal.currentLevel(), ThermalLevel::nominal);
    // The age is now exactly 5 s, which is enough for a new reading: 95 lies between the fixed
    // limits 90 and 100, so serious.
    now += 1s;
    EXPECT_EQ(thermal.currentLevel(), ThermalLevel::serious);
}

TEST_F(ThermalStateWatcherTest, WhileStartedAChangeIsToldOnce) {
    auto thermal = watcher(20ms);
    int changes = 0;
    thermal.start([&] { ++changes; });
    ASSERT_TRUE(thermal.isStarted());
    setCelsius(101);
    ASSERT_TRUE(loop.runUntil([&] { return changes > 0; }, test::patience));
    // The injected clock has not moved, so this level comes from the timer's reading.
    EXPECT_EQ(thermal.currentLevel(), ThermalLevel::critical);
    // Further turns of the timer find the same level.
    loop.runUntil([] { return false; }, 100ms);
    EXPECT_EQ(changes, 1);
}

// Stopped, the watcher has no timer: the loop is not woken for thermal readings.
TEST_F(ThermalStateWatcherTest, StoppedOrNeverStartedItNeverWakesTheLoop) {
    auto thermal = watcher(10ms);
    // False means nothing woke the loop, although ten intervals passed.
    EXPECT_FALSE(loop.runOnce(100ms));

    int changes = 0;
    thermal.start([&] { ++changes; });
    thermal.stop();
    EXPECT_FALSE(thermal.isStarted());
    setCelsius(101);
    EXPECT_FALSE(loop.runOnce(100ms));
    EXPECT_EQ(changes, 0);
}

TEST_F(ThermalStateWatcherTest, AHandlerMayStopTheWatcher) {
    auto thermal = watcher(10ms);
    int changes = 0;
    thermal.start([&] {
        ++changes;
        thermal.stop();
    });
    setCelsius(101);
    ASSERT_TRUE(loop.runUntil([&] { return changes > 0; }, test::patience));
    // Falling back to 40 would be a second change if the timer were still there.
    setCelsius(40);
    EXPECT_FALSE(loop.runOnce(100ms));
    EXPECT_EQ(changes, 1);
}

}  // namespace
}  // namespace beamwisp
