/*
 * Checks the text forms of EventHookTrigger and the rule that turns a change of KeepAwakeState
 * into the triggers to fire. The constant states are shared by a table of from and to pairs; each
 * row goes through EventHookTrigger::triggers and is compared with the exact list expected. A
 * trigger marks the entry into a state, so a change that stays within awake or within paused gives
 * an empty list.
 */
#include "BeamwispKit/EventHooks/EventHookTrigger.hpp"

#include "BeamwispKit/KeepAwake/KeepAwakeState.hpp"
#include "support/TestDates.hpp"
#include "support/TextEnumerationTesting.hpp"

#include <gtest/gtest.h>

#include <vector>

using namespace beamwisp;
using beamwisp::test::expectRawValues;
using beamwisp::test::titles;
using beamwisp::test::utcDate;

TEST(EventHookTriggerTest, RawValuesAreTheEventNames) {
    // The last list holds texts that match no raw value, among them the enumerator's own spelling
    // and a capitalised form.
    expectRawValues<EventHookTrigger>({{EventHookTrigger::sessionStarted, "session-started"},
                                       {EventHookTrigger::agentFinished, "agent-finished"},
                                       {EventHookTrigger::safetyPaused, "safety-paused"}},
                                      {"sessionStarted", "Session-started", "session-ended"});
}

// The first title names the machine, so it is worded for Linux.
TEST(EventHookTriggerTest, Titles) {
    EXPECT_EQ(titles<EventHookTrigger>(),
              (std::vector<std::string>{"When your computer starts staying awake", "When an agent finishes",
                                        "When a safety pause begins"}));
}

namespace {

const std::vector<Holder> kHolders = {
    Holder{"manual", HolderKind::manual, "Manual", utcDate("2024-06-14T14:00:00Z"), std::nullopt, false, std::nullopt},
};
const KeepAwakeState kIdle = KeepAwakeState::idle();
const KeepAwakeState kAwake = KeepAwakeState::awake(kHolders, false);
const KeepAwakeState kAwakeWithDisplay = KeepAwakeState::awake(kHolders, true);
const KeepAwakeState kPaused = KeepAwakeState::paused(SafetyReason::heat(), kHolders);
// Differs from kPaused only in its reason, which lets a row show that a new reason alone fires
// nothing.
const KeepAwakeState kPausedLowBattery = KeepAwakeState::paused(SafetyReason::lowBattery(8), kHolders);

// The states are held by reference, so a row must name objects that outlive the table, as the
// constants above do.
struct TransitionCase {
    const char* name;
    const KeepAwakeState& from;
    const KeepAwakeState& to;
    std::vector<EventHookTrigger> triggers;
};

}  // namespace

TEST(EventHookTriggerTest, TriggersOfStateChanges) {
    using Trigger = EventHookTrigger;
    // No row expects agentFinished, since none of these state changes yields it.
    const TransitionCase cases[] = {
        {"idle to awake starts a session", kIdle, kAwake, {Trigger::sessionStarted}},
        {"awake to paused", kAwake, kPaused, {Trigger::safetyPaused}},
        {"idle straight to paused", kIdle, kPaused, {Trigger::safetyPaused}},
        {"the end of a pause is no new start", kPaused, kAwake, {}},
        {"awake to idle", kAwake, kIdle, {}},
        {"paused to paused for another reason", kPaused, kPausedLowBattery, {}},
        {"awake to awake", kAwake, kAwakeWithDisplay, {}},
        {"paused to idle", kPaused, kIdle, {}},
        {"idle to idle", kIdle, kIdle, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(EventHookTrigger::triggers(c.from, c.to), c.triggers);
    }
}
