/*
 * Checks that a KeepAwakeState works as a plain value: what its accessors report for awake, paused
 * and idle, and when two states are equal. States are built by the named factories from lists of
 * holders, then compared pair by pair and put in a hash set, which needs equality and std::hash to
 * agree.
 */
#include "BeamwispKit/KeepAwake/KeepAwakeState.hpp"

#include <gtest/gtest.h>

#include <unordered_set>

using namespace beamwisp;

namespace {

// The id doubles as the label and the other fields are fixed, so two holders made here differ only
// in id and display wish.
Holder displayHolder(const char* id, bool wantsDisplay) {
    return Holder{id, HolderKind::rule, id, Date{0}, std::nullopt, wantsDisplay, std::nullopt};
}

}  // namespace

TEST(KeepAwakeStateTest, HoldersAndAwakeness) {
    const std::vector<Holder> holders{displayHolder("a", true), displayHolder("b", false)};

    const KeepAwakeState awake = KeepAwakeState::awake(holders, true);
    EXPECT_TRUE(awake.isAwake());
    EXPECT_EQ(awake.holders(), holders);
    EXPECT_TRUE(awake.keepsDisplayOn());
    EXPECT_EQ(awake.safetyReason(), std::nullopt);

    // A paused state keeps its holders but is not awake.
    const KeepAwakeState paused = KeepAwakeState::paused(SafetyReason::heat(), holders);
    EXPECT_EQ(paused.kind(), KeepAwakeState::Kind::paused);
    EXPECT_FALSE(paused.isAwake());
    EXPECT_EQ(paused.holders(), holders);
    EXPECT_EQ(paused.safetyReason(), SafetyReason::heat());

    const KeepAwakeState idle = KeepAwakeState::idle();
    EXPECT_EQ(idle.kind(), KeepAwakeState::Kind::idle);
    EXPECT_FALSE(idle.isAwake());
    EXPECT_TRUE(idle.holders().empty());
}

TEST(KeepAwakeStateTest, EqualityByCaseAndPayload) {
    const std::vector<Holder> ab{displayHolder("a", true), displayHolder("b", false)};
    const std::vector<Holder> ba{displayHolder("b", false), displayHolder("a", true)};
    const KeepAwakeState states[] = {
        KeepAwakeState::awake(ab, true),
        KeepAwakeState::awake(ab, false),
        KeepAwakeState::awake(ba, true),  // order matters
        KeepAwakeState::paused(SafetyReason::heat(), ab),
        KeepAwakeState::paused(SafetyReason::lowBattery(12), ab),
        KeepAwakeState::paused(SafetyReason::lowBattery(11), ab),
        KeepAwakeState::idle(),
    };
    std::unordered_set<KeepAwakeState> set;
    for (std::size_t i = 0; i < std::size(states); ++i) {
        // The diagonal compares a state with itself; the other 42 of the 49 pairs must be unequal.
        for (std::size_t j = 0; j < std::size(states); ++j) EXPECT_EQ(states[i] == states[j], i == j) << i << " " << j;
        set.insert(states[i]);
    }
    EXPECT_EQ(set.size(), std::size(states));
    // Two separately built states must be equal too, and equal states must hash alike, or an
    // unordered_set could store the same state twice.
    EXPECT_EQ(KeepAwakeState::awake(ab, true), KeepAwakeState::awake(ab, true));
    EXPECT_EQ(std::hash<KeepAwakeState>{}(KeepAwakeState::awake(ab, true)),
              std::hash<KeepAwakeState>{}(KeepAwakeState::awake(ab, true)));
}
