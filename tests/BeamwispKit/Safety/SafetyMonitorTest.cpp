#include "BeamwispKit/Safety/SafetyMonitor.hpp"

#include <gtest/gtest.h>

#include <climits>

using namespace beamwisp;

namespace {

constexpr Date kStart{740'000'000};

Date at(double seconds) { return kStart.adding(seconds); }

PowerReading onBattery(std::optional<long long> percent) { return {true, true, percent}; }
PowerReading pluggedIn(long long percent) { return {true, false, percent}; }

SafetySettings batteryOnly(long long floor) { return SafetySettings(true, floor, false, false); }
SafetySettings heatOnly() { return SafetySettings(false, 20, true, false); }

using Actions = std::vector<SafetyAction>;
const Actions kNone;
const Actions kStop{SafetyAction::stopSessionOnBattery};

}  // namespace

TEST(SafetySettingsTest, FloorStaysWithinFiveToFifty) {
    struct Case {
        const char* name;
        long long given;
        long long stored;
    };
    const Case cases[] = {
        {"below the range", 3, 5},
        {"lower bound", 5, 5},
        {"inside", 20, 20},
        {"upper bound", 50, 50},
        {"above the range", 80, 50},
        {"negative", -1, 5},
        {"smallest integer", LLONG_MIN, 5},
        {"largest integer", LLONG_MAX, 50},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SafetySettings::clampFloor(c.given), c.stored);
        EXPECT_EQ(SafetySettings(true, c.given, true, true).batteryFloor(), c.stored);
        SafetySettings written(true, 20, true, true);
        written.setBatteryFloor(c.given);
        EXPECT_EQ(written.batteryFloor(), c.stored);
    }
}

TEST(SafetySettingsTest, ClampedFloorsCompareAndHashAlike) {
    const SafetySettings low(true, 3, false, true);
    const SafetySettings floor(true, 5, false, true);
    EXPECT_EQ(low, floor);
    EXPECT_EQ(std::hash<SafetySettings>{}(low), std::hash<SafetySettings>{}(floor));
    EXPECT_NE(low, SafetySettings(true, 6, false, true));
}

TEST(SafetySettingsTest, ClosedLidModeForcesBothLimitsOnAndKeepsTheRest) {
    const SafetySettings bothOff(false, 35, false, true);
    const SafetySettings forced = bothOff.forcingClosedLidLimits(true);
    EXPECT_TRUE(forced.batteryFloorEnabled);
    EXPECT_TRUE(forced.heatLimitEnabled);
    EXPECT_EQ(forced.batteryFloor(), 35);
    EXPECT_TRUE(forced.stopOnBattery);
    EXPECT_EQ(bothOff.forcingClosedLidLimits(false), bothOff);
    const SafetySettings bothOn(true, 10, true, false);
    EXPECT_EQ(bothOn.forcingClosedLidLimits(true), bothOn);
}

TEST(ThermalLevelTest, RawValues) {
    const ThermalLevel levels[] = {ThermalLevel::nominal, ThermalLevel::fair, ThermalLevel::serious,
                                   ThermalLevel::critical};
    for (long long raw = 0; raw < 4; ++raw) {
        SCOPED_TRACE(raw);
        EXPECT_EQ(thermalLevelFromRawValue(raw), levels[raw]);
        EXPECT_EQ(rawValue(levels[raw]), raw);
    }
    EXPECT_EQ(thermalLevelFromRawValue(4), std::nullopt);
    EXPECT_EQ(thermalLevelFromRawValue(-1), std::nullopt);
    EXPECT_LT(ThermalLevel::nominal, ThermalLevel::fair);
    EXPECT_LT(ThermalLevel::fair, ThermalLevel::serious);
    EXPECT_LT(ThermalLevel::serious, ThermalLevel::critical);
}

TEST(PowerReadingTest, DesktopHasNoBatteryAndNoPercent) {
    EXPECT_EQ(PowerReading::desktop(), (PowerReading{false, false, std::nullopt}));
    EXPECT_NE(PowerReading::desktop(), (PowerReading{false, false, 0}));
    EXPECT_EQ(std::hash<PowerReading>{}(PowerReading::desktop()),
              std::hash<PowerReading>{}(PowerReading{false, false, std::nullopt}));
}

struct BatteryStep {
    const char* name;
    PowerReading power;
    bool paused;
};

void runBatterySteps(SafetyMonitor& monitor, std::initializer_list<BatteryStep> steps) {
    double seconds = 0;
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        monitor.update(step.power, ThermalLevel::nominal, at(seconds += 10));
        EXPECT_EQ(monitor.batteryPaused(), step.paused);
        const auto reason = step.paused ? std::optional(SafetyReason::lowBattery(*step.power.percent)) : std::nullopt;
        EXPECT_EQ(monitor.rawReason(), reason) << "the reason carries the percent of the last reading";
    }
}

TEST(SafetyMonitorTest, BatteryPausesBelowTheFloorAndResumesFiveAbove) {
    SafetyMonitor monitor(batteryOnly(20));
    runBatterySteps(monitor, {
                                 {"at the floor itself nothing happens", onBattery(20), false},
                                 {"one below the floor pauses", onBattery(19), true},
                                 {"back at the floor stays paused", onBattery(20), true},
                                 {"four above the floor stays paused", onBattery(24), true},
                                 {"five above the floor resumes", onBattery(25), false},
                                 {"below the floor again pauses again", onBattery(10), true},
                                 {"plugging in resumes at any percent", pluggedIn(10), false},
                                 {"unplugged below the floor pauses", onBattery(10), true},
                                 {"a reading without percent resumes", onBattery(std::nullopt), false},
                                 {"a reading without percent never pauses", onBattery(std::nullopt), false},
                                 {"a machine without battery never pauses", PowerReading::desktop(), false},
                             });
}

TEST(SafetyMonitorTest, SwitchingTheFloorOffEndsTheBatteryPauseAtTheNextUpdate) {
    SafetyMonitor monitor(batteryOnly(20));
    monitor.update(onBattery(10), ThermalLevel::nominal, at(0));
    ASSERT_TRUE(monitor.batteryPaused());

    auto off = monitor.settings();
    off.batteryFloorEnabled = false;
    monitor.setSettings(off);
    EXPECT_TRUE(monitor.batteryPaused()) << "settings take effect at the next update";

    monitor.update(onBattery(10), ThermalLevel::nominal, at(10));
    EXPECT_FALSE(monitor.batteryPaused());
}

TEST(SafetyMonitorTest, StopSessionOnBatteryOnlyOnASeenSwitch) {
    struct Step {
        const char* name;
        PowerReading power;
        Actions actions;
    };
    struct Script {
        const char* name;
        bool stopOnBattery;
        std::vector<Step> steps;
    };
    const Script scripts[] = {
        {"switching to battery stops once",
         true,
         {{"plugged in", pluggedIn(80), kNone},
          {"switched to battery", onBattery(80), kStop},
          {"still on battery", onBattery(79), kNone},
          {"plugged in again", pluggedIn(79), kNone},
          {"switched once more", onBattery(79), kStop}}},
        {"the very first reading never stops", true, {{"first reading already on battery", onBattery(80), kNone}}},
        {"a desktop never stops",
         true,
         {{"desktop", PowerReading::desktop(), kNone}, {"desktop again", PowerReading::desktop(), kNone}}},
        {"a switch after a reading without battery does not count",
         true,
         {{"no battery", PowerReading::desktop(), kNone}, {"on battery", onBattery(80), kNone}}},
        {"the setting off never stops",
         false,
         {{"plugged in", pluggedIn(80), kNone}, {"switched to battery", onBattery(80), kNone}}},
    };
    for (const auto& script : scripts) {
        SCOPED_TRACE(script.name);
        SafetyMonitor monitor(SafetySettings(false, 20, false, script.stopOnBattery));
        double seconds = 0;
        for (const auto& step : script.steps) {
            SCOPED_TRACE(step.name);
            EXPECT_EQ(monitor.update(step.power, ThermalLevel::nominal, at(seconds += 10)), step.actions);
            EXPECT_EQ(monitor.lastPower(), step.power);
        }
    }
}

struct HeatStep {
    const char* name;
    double seconds;
    ThermalLevel level;
    bool paused;
    std::optional<double> deadline;  // seconds after the start
};

void runHeatSteps(SafetyMonitor& monitor, const std::vector<HeatStep>& steps) {
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        monitor.update(PowerReading::desktop(), step.level, at(step.seconds));
        EXPECT_EQ(monitor.lastThermal(), step.level);
        EXPECT_EQ(monitor.heatPaused(), step.paused);
        EXPECT_EQ(monitor.rawReason(), step.paused ? std::optional(SafetyReason::heat()) : std::nullopt);
        const auto expected = step.deadline ? std::optional(at(*step.deadline)) : std::nullopt;
        EXPECT_EQ(monitor.nextDeadline(at(step.seconds)), expected);
    }
}

TEST(SafetyMonitorTest, HeatPausesAfterSixtySecondsHotAndResumesAfterTwoMinutesCool) {
    SafetyMonitor monitor(heatOnly());
    runHeatSteps(monitor, {
                              {"first hot reading starts the run", 0, ThermalLevel::serious, false, 60},
                              {"30 s hot", 30, ThermalLevel::serious, false, 60},
                              {"59 s hot", 59, ThermalLevel::serious, false, 60},
                              {"60 s hot pauses", 60, ThermalLevel::serious, true, std::nullopt},
                              {"hot while paused", 65, ThermalLevel::critical, true, std::nullopt},
                              {"first cool reading starts the cool run", 70, ThermalLevel::nominal, true, 190},
                              {"119 s cool", 189, ThermalLevel::nominal, true, 190},
                              {"120 s cool resumes", 190, ThermalLevel::nominal, false, std::nullopt},
                              {"cool while not paused", 200, ThermalLevel::fair, false, std::nullopt},
                          });
}

TEST(SafetyMonitorTest, OneContraryReadingRestartsAHeatRun) {
    SafetyMonitor monitor(heatOnly());
    runHeatSteps(monitor,
                 {
                     {"hot", 0, ThermalLevel::serious, false, 60},
                     {"fair at 40 s ends the run", 40, ThermalLevel::fair, false, std::nullopt},
                     {"hot again starts a new run", 50, ThermalLevel::serious, false, 110},
                     {"60 s after the first start is not enough", 100, ThermalLevel::serious, false, 110},
                     {"60 s after the new start pauses", 110, ThermalLevel::critical, true, std::nullopt},
                     {"cool", 200, ThermalLevel::nominal, true, 320},
                     {"critical in between ends the cool run", 260, ThermalLevel::critical, true, std::nullopt},
                     {"cool again starts a new run", 270, ThermalLevel::fair, true, 390},
                     {"120 s after the first cool start is not enough", 320, ThermalLevel::nominal, true, 390},
                     {"120 s after the new start resumes", 390, ThermalLevel::nominal, false, std::nullopt},
                 });
}

TEST(SafetyMonitorTest, HeatLimitOffReturnsToCoolAtTheNextUpdate) {
    SafetyMonitor monitor(heatOnly());
    runHeatSteps(monitor, {
                              {"hot", 0, ThermalLevel::serious, false, 60},
                              {"paused", 60, ThermalLevel::serious, true, std::nullopt},
                              {"cooling", 70, ThermalLevel::nominal, true, 190},
                          });

    auto off = monitor.settings();
    off.heatLimitEnabled = false;
    monitor.setSettings(off);
    EXPECT_TRUE(monitor.heatPaused()) << "settings take effect at the next update";
    EXPECT_EQ(monitor.nextDeadline(at(70)), std::nullopt) << "but the deadline reads them at once";

    monitor.update(PowerReading::desktop(), ThermalLevel::critical, at(80));
    EXPECT_FALSE(monitor.heatPaused());
    EXPECT_EQ(monitor.hotSince(), std::nullopt);
    EXPECT_EQ(monitor.coolSince(), std::nullopt);
}

TEST(SafetyMonitorTest, ResumeAnywayWithoutAPauseDoesNothing) {
    SafetyMonitor monitor(batteryOnly(20));
    monitor.update(onBattery(50), ThermalLevel::nominal, at(0));
    monitor.resumeAnyway(at(0), SafetySettings::overrideLength);
    EXPECT_EQ(monitor.overrideUntil(), std::nullopt);
    EXPECT_EQ(monitor.reason(at(0)), std::nullopt);
    EXPECT_FALSE(monitor.isOverriding(at(0)));
    EXPECT_EQ(monitor.nextDeadline(at(0)), std::nullopt);
}

TEST(SafetyMonitorTest, OverrideRunsUntilStrictlyItsEndWhileThePauseStays) {
    SafetyMonitor monitor(batteryOnly(20));
    monitor.update(onBattery(10), ThermalLevel::nominal, at(0));
    monitor.resumeAnyway(at(0), SafetySettings::overrideLength);

    EXPECT_EQ(monitor.overrideUntil(), at(1800));
    EXPECT_TRUE(monitor.isOverriding(at(0)));
    EXPECT_TRUE(monitor.isOverriding(at(1799)));
    EXPECT_FALSE(monitor.isOverriding(at(1800)));
    EXPECT_EQ(monitor.reason(at(1799)), std::nullopt);
    EXPECT_EQ(monitor.reason(at(1800)), SafetyReason::lowBattery(10)) << "the override ends at its end, strictly";
    EXPECT_EQ(monitor.rawReason(), SafetyReason::lowBattery(10)) << "the raw reason ignores the override";
    EXPECT_EQ(monitor.nextDeadline(at(0)), at(1800)) << "the battery pause itself has no deadline";

    monitor.update(onBattery(11), ThermalLevel::nominal, at(1799));
    EXPECT_EQ(monitor.overrideUntil(), at(1800)) << "readings keep being tracked during the override";
    EXPECT_TRUE(monitor.batteryPaused());

    monitor.update(onBattery(11), ThermalLevel::nominal, at(1800));
    EXPECT_EQ(monitor.overrideUntil(), std::nullopt);
    EXPECT_EQ(monitor.reason(at(1800)), SafetyReason::lowBattery(11)) << "the pause is reported again";
    EXPECT_EQ(monitor.nextDeadline(at(1800)), std::nullopt);
}

TEST(SafetyMonitorTest, OverrideEndsWithThePause) {
    SafetyMonitor monitor(batteryOnly(20));
    monitor.update(onBattery(10), ThermalLevel::nominal, at(0));
    monitor.resumeAnyway(at(0), SafetySettings::overrideLength);

    monitor.update(pluggedIn(10), ThermalLevel::nominal, at(10));
    EXPECT_EQ(monitor.overrideUntil(), std::nullopt);

    monitor.update(onBattery(10), ThermalLevel::nominal, at(20));
    EXPECT_TRUE(monitor.batteryPaused());
    EXPECT_FALSE(monitor.isOverriding(at(20))) << "a new pause does not inherit the old override";
}

TEST(SafetyMonitorTest, NextDeadlineIsTheEarliestLaterCandidate) {
    SafetyMonitor monitor(SafetySettings(true, 20, true, false));
    monitor.update(onBattery(10), ThermalLevel::serious, at(0));
    ASSERT_TRUE(monitor.batteryPaused());

    monitor.resumeAnyway(at(0), 100);
    EXPECT_EQ(monitor.nextDeadline(at(0)), at(60)) << "heating ends before the override";
    EXPECT_EQ(monitor.nextDeadline(at(60)), at(100)) << "a candidate at now itself is not later";
    EXPECT_EQ(monitor.nextDeadline(at(100)), std::nullopt);

    monitor.resumeAnyway(at(0), 30);
    EXPECT_EQ(monitor.nextDeadline(at(0)), at(30)) << "the override ends before the heat run";
}

TEST(SafetyMonitorTest, BatteryAndHeatPausesTogether) {
    SafetyMonitor monitor(SafetySettings(true, 20, true, false));
    monitor.update(onBattery(10), ThermalLevel::critical, at(0));
    monitor.update(onBattery(10), ThermalLevel::critical, at(60));
    EXPECT_TRUE(monitor.batteryPaused());
    EXPECT_TRUE(monitor.heatPaused());
    EXPECT_EQ(monitor.reason(at(60)), SafetyReason::lowBattery(10)) << "low battery takes precedence";

    monitor.update(onBattery(10), ThermalLevel::nominal, at(70));
    monitor.resumeAnyway(at(70), 1000);
    EXPECT_EQ(monitor.nextDeadline(at(70)), at(190)) << "cooling ends before the override";

    monitor.update(pluggedIn(10), ThermalLevel::nominal, at(80));
    EXPECT_TRUE(monitor.isOverriding(at(80))) << "the heat pause still stands behind the override";
    EXPECT_EQ(monitor.rawReason(), SafetyReason::heat());
}
