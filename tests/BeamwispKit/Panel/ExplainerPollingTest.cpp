/*
 * Checks with a truth table when the explainer needs polling: in every state while the disclosure
 * is open, and when it is closed only if the state is idle.
 */
#include "BeamwispKit/Panel/ExplainerPolling.hpp"

#include <gtest/gtest.h>

using namespace beamwisp;

namespace {

struct PollingCase {
    const char* name;
    bool disclosureOpen;
    KeepAwakeState state;
    bool needed;
};

}  // namespace

TEST(ExplainerPollingTest, PollsWhileOpenOrIdle) {
    const std::vector<Holder> holders{
        Holder{"rule:A", HolderKind::rule, "A", Date{0}, std::nullopt, false, std::nullopt}};
    // Each of the three states is paired with both disclosure values, which gives six rows.
    // Closing the disclosure changes the answer for awake and paused but not for idle.
    const PollingCase cases[] = {
        {"idle, closed: the header shows the explainer's line", false, KeepAwakeState::idle(), true},
        {"idle, open", true, KeepAwakeState::idle(), true},
        {"awake, closed", false, KeepAwakeState::awake(holders, false), false},
        {"awake, open", true, KeepAwakeState::awake(holders, false), true},
        {"paused, closed", false, KeepAwakeState::paused(SafetyReason::heat(), holders), false},
        {"paused, open", true, KeepAwakeState::paused(SafetyReason::heat(), holders), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ExplainerPolling::isNeeded(c.disclosureOpen, c.state), c.needed);
    }
}
