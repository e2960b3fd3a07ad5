#pragma once

#include "BeamwispKit/KeepAwake/Holder.hpp"

// Whether a published agent holder must be replaced by a new one with the same id. An expiry
// that only creeps forward by less than `slack` does not count, so a holder is not published
// again on every sample.
namespace beamwisp::AgentHolderSync {

inline constexpr double slack = 30;  // seconds

// `old` is the published holder, nullptr when there is none. Ids, starts and durations are not
// compared.
bool needsUpdate(const Holder* old, const Holder& next);

}  // namespace beamwisp::AgentHolderSync
