/*
 * Checks whether the computer should stay awake with its lid closed, and which status goes with
 * that answer. Rows start from inputs that give an active result and change only what they are
 * about. Several reasons can hold at once, so their order matters: the switch comes before heat
 * and battery, heat before a low battery, and a low battery before the lack of a session.
 */
#include "BeamwispKit/ClosedLid/ClosedLidPolicy.hpp"

#include <gtest/gtest.h>

using namespace beamwisp;

namespace {

// The values are, in order, whether there is a battery, whether the computer runs on it, and its
// percentage. An empty percentage means it is unknown.
PowerReading onBattery(std::optional<long long> percent) { return {true, true, percent}; }
PowerReading pluggedIn(long long percent) { return {true, false, percent}; }

// Enabled, helper allowed, a session awake, cool, on mains: every row changes one thing or two.
ClosedLidInputs lidInputs() {
    return {.enabled = true,
            .install = HelperInstallState::enabled,
            .sessionAwake = true,
            .power = pluggedIn(80),
            .thermal = ThermalLevel::nominal,
            .batteryFloor = 20};
}

// The change works on a fresh set of inputs, so one row can't affect another. Change is deduced
// from the lambda, whose auto& parameter becomes ClosedLidInputs&.
template <typename Change>
ClosedLidInputs runningWith(Change change) {
    ClosedLidInputs inputs = lidInputs();
    change(inputs);
    return inputs;
}

// A decision pairs the answer with the status to show. Of the decisions expected here, only the
// active one says yes.
const ClosedLidDecision kActive{true, ClosedLidStatus::active()};
const ClosedLidDecision kReady{false, ClosedLidStatus::ready()};
const ClosedLidDecision kOff{false, ClosedLidStatus::off()};
const ClosedLidDecision kHot{false, ClosedLidStatus::blocked(ClosedLidBlock::heat())};
// Takes the floor in force, which can differ from the one in the inputs: a row that sets 0 expects
// 5 here.
ClosedLidDecision lowBattery(long long floor) {
    return {false, ClosedLidStatus::blocked(ClosedLidBlock::lowBattery(floor))};
}

}  // namespace

TEST(ClosedLidPolicyTest, Decisions) {
    struct Case {
        const char* name;
        ClosedLidInputs inputs;
        ClosedLidDecision decision;
    };
    // The charge has to be below the floor to block, so 20% with a floor of 20 is still active.
    // The floor itself is held between 5 and 50, and the blocked status names that limited value.
    const Case cases[] = {
        {"running", lidInputs(), kActive},
        {"switched off wins over everything", runningWith([](auto& i) {
             // The battery and the heat would each block too, but the status must be off and not
             // name either of them.
             i.enabled = false;
             i.power = onBattery(1);
             i.thermal = ThermalLevel::critical;
         }),
         kOff},
        {"not installed reads as off, not as needing approval",
         runningWith([](auto& i) { i.install = HelperInstallState::notInstalled; }), kOff},
        {"waiting for approval",
         runningWith([](auto& i) { i.install = HelperInstallState::requiresApproval; }),
         {false, ClosedLidStatus::needsApproval()}},
        {"helper unavailable",
         runningWith([](auto& i) { i.install = HelperInstallState::unavailable; }),
         {false, ClosedLidStatus::unavailable()}},
        {"fair is not hot", runningWith([](auto& i) { i.thermal = ThermalLevel::fair; }), kActive},
        {"serious is hot even on mains", runningWith([](auto& i) { i.thermal = ThermalLevel::serious; }), kHot},
        {"critical is hot", runningWith([](auto& i) { i.thermal = ThermalLevel::critical; }), kHot},
        {"heat is named before a low battery", runningWith([](auto& i) {
             // Both limits are broken, as 3% is below the floor of 20, but a status can name only
             // one of them.
             i.thermal = ThermalLevel::serious;
             i.power = onBattery(3);
         }),
         kHot},
        {"on battery below the floor", runningWith([](auto& i) { i.power = onBattery(10); }), lowBattery(20)},
        {"on battery at the floor itself", runningWith([](auto& i) { i.power = onBattery(20); }), kActive},
        {"a floor of 0 counts as 5: 4% blocks", runningWith([](auto& i) {
             // Taken as it is, a floor of 0 could not block at all, since no charge is below it.
             i.batteryFloor = 0;
             i.power = onBattery(4);
         }),
         lowBattery(5)},
        {"a floor of 0 counts as 5: 5% does not", runningWith([](auto& i) {
             i.batteryFloor = 0;
             i.power = onBattery(5);
         }),
         kActive},
        {"a floor of 80 counts as 50: 49% blocks", runningWith([](auto& i) {
             i.batteryFloor = 80;
             i.power = onBattery(49);
         }),
         lowBattery(50)},
        {"a floor of 80 counts as 50: 50% does not", runningWith([](auto& i) {
             // 50% is below the 80 that was set, so this row would block if the floor were not
             // lowered first.
             i.batteryFloor = 80;
             i.power = onBattery(50);
         }),
         kActive},
        {"unknown percent on battery never blocks", runningWith([](auto& i) { i.power = onBattery(std::nullopt); }),
         kActive},
        {"no battery never blocks", runningWith([](auto& i) {
             // 1% on battery power would block, but without a battery the other two values don't
             // count.
             i.power = PowerReading{false, true, 1};
         }),
         kActive},
        {"on mains a low battery does not block", runningWith([](auto& i) { i.power = pluggedIn(1); }), kActive},
        {"no session awake: ready", runningWith([](auto& i) { i.sessionAwake = false; }), kReady},
        {"no session awake still reports a block", runningWith([](auto& i) {
             // Nothing would keep the computer awake here anyway. The block is still reported
             // instead of ready, because a session started now would be stopped by it.
             i.sessionAwake = false;
             i.power = onBattery(10);
         }),
         lowBattery(20)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ClosedLidPolicy::decide(c.inputs), c.decision);
    }
}

TEST(ClosedLidPolicyTest, EqualInputsAndDecisionsHashAlike) {
    // Equal values must have equal hashes to work as keys in unordered containers. Different
    // values may share a hash, so for those only the inequality is checked.
    EXPECT_EQ(std::hash<ClosedLidInputs>{}(lidInputs()), std::hash<ClosedLidInputs>{}(lidInputs()));
    EXPECT_NE(lidInputs(), runningWith([](auto& i) { i.batteryFloor = 21; }));
    EXPECT_EQ(std::hash<ClosedLidDecision>{}(lowBattery(20)), std::hash<ClosedLidDecision>{}(lowBattery(20)));
    // The floor sits inside the block inside the status, and it must still count when decisions
    // are compared.
    EXPECT_NE(lowBattery(20), lowBattery(19));
}
