/*
 * Pins the stored text of three agent enumerations, each test handing expectRawValues the pairs of
 * case and text plus near misses that belong to no case. Activity and tracking use the case name
 * as it stands, while hook phases put dashes between lower-case words, so the spelling that is
 * right for one type is wrong for another.
 */
#include "BeamwispKit/Agents/AgentActivity.hpp"
#include "BeamwispKit/Agents/AgentHookPhase.hpp"
#include "BeamwispKit/Agents/AgentTracking.hpp"

#include "support/TextEnumerationTesting.hpp"

#include <gtest/gtest.h>

using namespace beamwisp;
using beamwisp::test::expectRawValues;

TEST(AgentEnumerationsTest, ActivityIsStoredByCaseName) {
    expectRawValues<AgentActivity>({{AgentActivity::working, "working"},
                                    {AgentActivity::waiting, "waiting"},
                                    {AgentActivity::needsInput, "needsInput"},
                                    {AgentActivity::ended, "ended"}},
                                   {"Working", "needs-input", ""});
}

TEST(AgentEnumerationsTest, HookPhaseIsStoredWithDashes) {
    // needsInput is a valid stored activity but no hook phase, so the near misses here keep the
    // two spellings apart.
    expectRawValues<AgentHookPhase>({{AgentHookPhase::working, "working"},
                                     {AgentHookPhase::needsInput, "needs-input"},
                                     {AgentHookPhase::turnDone, "turn-done"},
                                     {AgentHookPhase::sessionEnd, "session-end"}},
                                    {"needsInput", "turnDone", "Turn-done"});
}

TEST(AgentEnumerationsTest, TrackingIsStoredByCaseName) {
    expectRawValues<AgentTracking>(
        {{AgentTracking::hold, "hold"}, {AgentTracking::trackOnly, "trackOnly"}, {AgentTracking::ignore, "ignore"}},
        {"Hold", "track-only", "trackonly"});
}
