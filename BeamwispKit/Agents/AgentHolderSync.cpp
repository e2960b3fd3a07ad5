/*
 * Compares the descriptive fields first and the expiry last: a shift of 29 seconds either way is
 * ignored, while 30, or gaining or losing an expiry, counts.
 */
#include "BeamwispKit/Agents/AgentHolderSync.hpp"

#include <cmath>

namespace beamwisp::AgentHolderSync {

bool needsUpdate(const Holder* old, const Holder& next) {
    if (!old) return true;
    if (old->label != next.label || old->kind != next.kind || old->wantsDisplay != next.wantsDisplay) return true;
    if (!old->expiry || !next.expiry) return old->expiry.has_value() != next.expiry.has_value();
    return std::abs(old->expiry->secondsSince(*next.expiry)) >= slack;
}

}  // namespace beamwisp::AgentHolderSync
