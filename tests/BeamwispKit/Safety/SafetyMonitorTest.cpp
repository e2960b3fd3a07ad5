/*
 * Drives a SafetyMonitor through scripted power and heat readings and checks when it pauses,
 * resumes, asks for a stop or next needs a look. Time is passed in with each call, as seconds
 * after one fixed start, so no test waits. Updates move the pause state, and the queries take
 * their own instant, so they can be asked about a later one. Settings and overrides go in between
 * updates. Steps in a table share one monitor, so the order of the rows matters.
 */
#include "BeamwispKit/Safety/SafetyMonitor.hpp"

#include <gtest/gtest.h>

using namespace beamwisp;

namespace {

// Only distances from this instant matter to the tests, not the instant itself.
constexpr Date kMonitorStart{740'000'000};

Date monitorAt(double seconds) { return kMonitorStart.adding(seconds); }

// Both readings have a battery; the second flag says whether the machine is running on it.
PowerReading batteryReading(std::optional<long long> percent) { return {true, true, percent}; }
PowerReading mainsReading(long long percent) { return {true, false, percent}; }

// The stop on battery is off here, so the pause can be watched without any action coming with it.
SafetySettings batteryOnly(long long floor) { return SafetySettings(true, floor, false, false); }
// The floor of 20 has no effect while its switch, the first argument, is false.
SafetySettings heatOnly() { return SafetySettings(false, 20, true, false); }

using SafetyActions = std::vector<SafetyAction>;
const SafetyActions kNoSafetyActions;
const SafetyActions kStop{SafetyAction::stopSessionOnBattery};

}  // namespace

// One reading and the pause state expected right after it. A paused step must have a percent,
// because the runner reads it to build the expected reason.
struct BatteryStep {
    const char* name;
    PowerReading power;
    bool paused;
};

void runBatterySteps(SafetyMonitor& monitor, std::initializer_list<BatteryStep> steps) {
    double seconds = 0;
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        // Readings come ten seconds apart, the first at 10. The battery rule looks at the percent
        // and not at elapsed time, so the spacing only keeps time moving forward.
        monitor.update(step.power, ThermalLevel::nominal, monitorAt(seconds += 10));
        EXPECT_EQ(monitor.batteryPaused(), step.paused);
        const auto reason = step.paused ? std::optional(SafetyReason::lowBattery(*step.power.percent)) : std::nullopt;
        EXPECT_EQ(monitor.rawReason(), reason) << "the reason carries the percent of the last reading";
    }
}

// The gap between pausing and resuming keeps a percent that wavers around the floor from toggling
// the pause. With a floor of 20, 19 pauses, 20 to 24 leave the state as it was, and 25 resumes.
// Mains power or an unknown percent ends the pause at once.
TEST(SafetyMonitorTest, BatteryPausesBelowTheFloorAndResumesFiveAbove) {
    SafetyMonitor monitor(batteryOnly(20));
    runBatterySteps(monitor, {
                                 {"at the floor itself nothing happens", batteryReading(20), false},
                                 {"one below the floor pauses", batteryReading(19), true},
                                 {"back at the floor stays paused", batteryReading(20), true},
                                 {"four above the floor stays paused", batteryReading(24), true},
                                 {"five above the floor resumes", batteryReading(25), false},
                                 {"below the floor again pauses again", batteryReading(10), true},
                                 {"plugging in resumes at any percent", mainsReading(10), false},
                                 {"unplugged below the floor pauses", batteryReading(10), true},
                                 {"a reading without percent resumes", batteryReading(std::nullopt), false},
                                 {"a reading without percent never pauses", batteryReading(std::nullopt), false},
                                 {"a machine without battery never pauses", PowerReading::desktop(), false},
                             });
}

TEST(SafetyMonitorTest, SwitchingTheFloorOffEndsTheBatteryPauseAtTheNextUpdate) {
    SafetyMonitor monitor(batteryOnly(20));
    monitor.update(batteryReading(10), ThermalLevel::nominal, monitorAt(0));
    ASSERT_TRUE(monitor.batteryPaused());

    // This is a copy, so the change reaches the monitor only through setSettings.
    auto off = monitor.settings();
    off.batteryFloorEnabled = false;
    monitor.setSettings(off);
    EXPECT_TRUE(monitor.batteryPaused()) << "settings take effect at the next update";

    monitor.update(batteryReading(10), ThermalLevel::nominal, monitorAt(10));
    EXPECT_FALSE(monitor.batteryPaused());
}

// The stop is an action returned by one update, not a lasting state. It needs two readings in a
// row: one with a battery on mains, then one on battery. A first reading has nothing before it,
// and a reading without a battery does not count as plugged in, so neither can lead to a stop.
TEST(SafetyMonitorTest, StopSessionOnBatteryOnlyOnASeenSwitch) {
    struct Step {
        const char* name;
        PowerReading power;
        SafetyActions actions;
    };
    struct Script {
        const char* name;
        bool stopOnBattery;
        std::vector<Step> steps;
    };
    const Script scripts[] = {
        {"switching to battery stops once",
         true,
         {{"plugged in", mainsReading(80), kNoSafetyActions},
          {"switched to battery", batteryReading(80), kStop},
          {"still on battery", batteryReading(79), kNoSafetyActions},
          {"plugged in again", mainsReading(79), kNoSafetyActions},
          {"switched once more", batteryReading(79), kStop}}},
        {"the very first reading never stops",
         true,
         {{"first reading already on battery", batteryReading(80), kNoSafetyActions}}},
        {"a desktop never stops",
         true,
         {{"desktop", PowerReading::desktop(), kNoSafetyActions},
          {"desktop again", PowerReading::desktop(), kNoSafetyActions}}},
        {"a switch after a reading without battery does not count",
         true,
         {{"no battery", PowerReading::desktop(), kNoSafetyActions},
          {"on battery", batteryReading(80), kNoSafetyActions}}},
        {"the setting off never stops",
         false,
         {{"plugged in", mainsReading(80), kNoSafetyActions},
          {"switched to battery", batteryReading(80), kNoSafetyActions}}},
    };
    for (const auto& script : scripts) {
        SCOPED_TRACE(script.name);
        // Each script gets its own monitor, since a remembered reading from the script before
        // would count as the earlier half of a switch. Both pause limits are off, leaving the
        // action as the only effect.
        SafetyMonitor monitor(SafetySettings(false, 20, false, script.stopOnBattery));
        double seconds = 0;
        for (const auto& step : script.steps) {
            SCOPED_TRACE(step.name);
            EXPECT_EQ(monitor.update(step.power, ThermalLevel::nominal, monitorAt(seconds += 10)), step.actions);
            // The reading is remembered even when no action follows, because the next one is
            // compared with it.
            EXPECT_EQ(monitor.lastPower(), step.power);
        }
    }
}

// One heat reading with the state expected after it. An empty deadline means that no hot or cool
// run is being timed at that point.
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
        // The desktop reading keeps the battery rules out, so every pause and deadline seen here
        // comes from heat.
        monitor.update(PowerReading::desktop(), step.level, monitorAt(step.seconds));
        EXPECT_EQ(monitor.lastThermal(), step.level);
        EXPECT_EQ(monitor.heatPaused(), step.paused);
        EXPECT_EQ(monitor.rawReason(), step.paused ? std::optional(SafetyReason::heat()) : std::nullopt);
        const auto expected = step.deadline ? std::optional(monitorAt(*step.deadline)) : std::nullopt;
        // The deadline is asked for at the instant of the update, so a run that has just reached
        // its end no longer offers one.
        EXPECT_EQ(monitor.nextDeadline(monitorAt(step.seconds)), expected);
    }
}

// A run is timed from its first reading, not from the previous contrary one. Hot at 0 gives the
// deadline 60, and the update at 60 pauses. While it stays hot there is nothing to wait for; the
// cool reading at 70 starts the second run, due at 70 + 120 = 190.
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

// Serious and critical both count as hot, nominal and fair both as cool, so moving within a pair
// does not break a run. Hot time is not added up: after the fair reading at 40, the run from 50
// has lasted only 50 seconds at 100 and pauses at 110. Cooling works the same way, from 270 to
// 390.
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
    EXPECT_EQ(monitor.nextDeadline(monitorAt(70)), std::nullopt) << "but the deadline reads them at once";

    // A critical reading is used on purpose: with the limit off, even heat must not start a new
    // run, and both start times have to be cleared.
    monitor.update(PowerReading::desktop(), ThermalLevel::critical, monitorAt(80));
    EXPECT_FALSE(monitor.heatPaused());
    EXPECT_EQ(monitor.hotSince(), std::nullopt);
    EXPECT_EQ(monitor.coolSince(), std::nullopt);
}

// An override needs a standing pause. If one were stored here, it would hide a battery pause that
// began within the next half hour.
TEST(SafetyMonitorTest, ResumeAnywayWithoutAPauseDoesNothing) {
    SafetyMonitor monitor(batteryOnly(20));
    monitor.update(batteryReading(50), ThermalLevel::nominal, monitorAt(0));
    monitor.resumeAnyway(monitorAt(0), SafetySettings::overrideLength);
    EXPECT_EQ(monitor.overrideUntil(), std::nullopt);
    EXPECT_EQ(monitor.reason(monitorAt(0)), std::nullopt);
    EXPECT_FALSE(monitor.isOverriding(monitorAt(0)));
    EXPECT_EQ(monitor.nextDeadline(monitorAt(0)), std::nullopt);
}

// The override covers the instants from its start up to but not including its end, here 0 to 1800.
// It changes what reason reports and leaves batteryPaused and rawReason alone, so the pause shows
// again as soon as the override runs out.
TEST(SafetyMonitorTest, OverrideRunsUntilStrictlyItsEndWhileThePauseStays) {
    SafetyMonitor monitor(batteryOnly(20));
    monitor.update(batteryReading(10), ThermalLevel::nominal, monitorAt(0));
    monitor.resumeAnyway(monitorAt(0), SafetySettings::overrideLength);

    EXPECT_EQ(monitor.overrideUntil(), monitorAt(1800));
    EXPECT_TRUE(monitor.isOverriding(monitorAt(0)));
    EXPECT_TRUE(monitor.isOverriding(monitorAt(1799)));
    EXPECT_FALSE(monitor.isOverriding(monitorAt(1800)));
    EXPECT_EQ(monitor.reason(monitorAt(1799)), std::nullopt);
    EXPECT_EQ(monitor.reason(monitorAt(1800)), SafetyReason::lowBattery(10))
        << "the override ends at its end, strictly";
    EXPECT_EQ(monitor.rawReason(), SafetyReason::lowBattery(10)) << "the raw reason ignores the override";
    EXPECT_EQ(monitor.nextDeadline(monitorAt(0)), monitorAt(1800)) << "the battery pause itself has no deadline";

    // One second before the end, the update keeps the override but takes in the new percent, which
    // is why the reason reads 11 later on.
    monitor.update(batteryReading(11), ThermalLevel::nominal, monitorAt(1799));
    EXPECT_EQ(monitor.overrideUntil(), monitorAt(1800)) << "readings keep being tracked during the override";
    EXPECT_TRUE(monitor.batteryPaused());

    // Queries already treat the override as over at 1800; this update also clears the stored end.
    monitor.update(batteryReading(11), ThermalLevel::nominal, monitorAt(1800));
    EXPECT_EQ(monitor.overrideUntil(), std::nullopt);
    EXPECT_EQ(monitor.reason(monitorAt(1800)), SafetyReason::lowBattery(11)) << "the pause is reported again";
    EXPECT_EQ(monitor.nextDeadline(monitorAt(1800)), std::nullopt);
}

TEST(SafetyMonitorTest, OverrideEndsWithThePause) {
    SafetyMonitor monitor(batteryOnly(20));
    monitor.update(batteryReading(10), ThermalLevel::nominal, monitorAt(0));
    monitor.resumeAnyway(monitorAt(0), SafetySettings::overrideLength);

    // Plugging in ends the only pause, and the override goes with it although most of its 1800
    // seconds are left.
    monitor.update(mainsReading(10), ThermalLevel::nominal, monitorAt(10));
    EXPECT_EQ(monitor.overrideUntil(), std::nullopt);

    monitor.update(batteryReading(10), ThermalLevel::nominal, monitorAt(20));
    EXPECT_TRUE(monitor.batteryPaused());
    EXPECT_FALSE(monitor.isOverriding(monitorAt(20))) << "a new pause does not inherit the old override";
}

// The candidates here are the end of the hot run at 0 + 60 and the end of the override at 0 + 100.
// The battery pause is needed for resumeAnyway to take effect, but adds no candidate of its own.
TEST(SafetyMonitorTest, NextDeadlineIsTheEarliestLaterCandidate) {
    SafetyMonitor monitor(SafetySettings(true, 20, true, false));
    monitor.update(batteryReading(10), ThermalLevel::serious, monitorAt(0));
    ASSERT_TRUE(monitor.batteryPaused());

    monitor.resumeAnyway(monitorAt(0), 100);
    EXPECT_EQ(monitor.nextDeadline(monitorAt(0)), monitorAt(60)) << "heating ends before the override";
    EXPECT_EQ(monitor.nextDeadline(monitorAt(60)), monitorAt(100)) << "a candidate at now itself is not later";
    EXPECT_EQ(monitor.nextDeadline(monitorAt(100)), std::nullopt);

    // A second call replaces the running override, even with an earlier end: 30 instead of 100.
    monitor.resumeAnyway(monitorAt(0), 30);
    EXPECT_EQ(monitor.nextDeadline(monitorAt(0)), monitorAt(30)) << "the override ends before the heat run";
}

TEST(SafetyMonitorTest, BatteryAndHeatPausesTogether) {
    SafetyMonitor monitor(SafetySettings(true, 20, true, false));
    monitor.update(batteryReading(10), ThermalLevel::critical, monitorAt(0));
    // The heat pause needs this second reading, sixty seconds after the first; the battery pause
    // was there from the first one.
    monitor.update(batteryReading(10), ThermalLevel::critical, monitorAt(60));
    EXPECT_TRUE(monitor.batteryPaused());
    EXPECT_TRUE(monitor.heatPaused());
    EXPECT_EQ(monitor.reason(monitorAt(60)), SafetyReason::lowBattery(10)) << "low battery takes precedence";

    // The cool run is due at 70 + 120 = 190, well before the override's end at 70 + 1000 = 1070.
    monitor.update(batteryReading(10), ThermalLevel::nominal, monitorAt(70));
    monitor.resumeAnyway(monitorAt(70), 1000);
    EXPECT_EQ(monitor.nextDeadline(monitorAt(70)), monitorAt(190)) << "cooling ends before the override";

    // Only the battery pause ends here. The override stays as long as one pause is left, and
    // rawReason moves on to heat now that low battery no longer hides it.
    monitor.update(mainsReading(10), ThermalLevel::nominal, monitorAt(80));
    EXPECT_TRUE(monitor.isOverriding(monitorAt(80))) << "the heat pause still stands behind the override";
    EXPECT_EQ(monitor.rawReason(), SafetyReason::heat());
}
