/*
 * Derives hook events from a change of keep-awake state by comparing only the kinds before and
 * after.
 */
#include "BeamwispKit/EventHooks/EventHookTrigger.hpp"

#include "BeamwispKit/KeepAwake/KeepAwakeState.hpp"

namespace beamwisp {

std::vector<EventHookTrigger> EventHookTrigger::triggers(const KeepAwakeState& from, const KeepAwakeState& to) {
    using Kind = KeepAwakeState::Kind;
    if (from.kind() == Kind::idle && to.kind() == Kind::awake) return {sessionStarted};
    // Paused to paused gives nothing, so one pause reports once.
    if (from.kind() != Kind::paused && to.kind() == Kind::paused) return {safetyPaused};
    return {};
}

}  // namespace beamwisp
