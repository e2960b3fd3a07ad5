/*
 * Depends on its two arguments alone, so the answer can change whenever either of them does.
 */
#include "BeamwispKit/Panel/ExplainerPolling.hpp"

namespace beamwisp::ExplainerPolling {

bool isNeeded(bool disclosureOpen, const KeepAwakeState& state) {
    return disclosureOpen || state.kind() == KeepAwakeState::Kind::idle;
}

}  // namespace beamwisp::ExplainerPolling
