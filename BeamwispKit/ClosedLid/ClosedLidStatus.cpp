/*
 * Builds the statuses that carry a payload and turns a status into its caption. A payload is put
 * only into the member its case uses, and the other stays empty. That lets the defaulted == and
 * the hashes take every member without looking at the case first.
 */
#include "BeamwispKit/ClosedLid/ClosedLidStatus.hpp"

#include "BeamwispKit/Support/HashCombine.hpp"

namespace beamwisp {

ClosedLidStatus ClosedLidStatus::blocked(ClosedLidBlock block) {
    ClosedLidStatus status(Kind::blocked);
    status.m_block = block;
    return status;
}

ClosedLidStatus ClosedLidStatus::serviceError(std::string message) {
    ClosedLidStatus status(Kind::serviceError);
    status.m_message = std::move(message);
    return status;
}

std::string ClosedLidStatus::caption() const {
    switch (m_kind) {
    case Kind::off: return "Installs a small helper. Battery and heat limits stay on.";
    case Kind::needsApproval: return "Allow the Beamwisp helper in the system's authentication prompt to finish.";
    case Kind::unavailable:
        return "The system couldn't install the helper. Install Beamwisp from its package and try again.";
    case Kind::ready: return "Works during a session. Your computer sleeps as usual otherwise.";
    case Kind::active: return "Active: your computer stays awake with the lid closed.";
    case Kind::blocked:
        // Reading m_block is valid because only blocked() makes this kind, and it always fills the
        // block. The floor tells the two reasons apart: lowBattery(15) gives "Off below 15%
        // battery.", while heat has no floor and falls to the line below.
        if (const auto floor = m_block->floor()) {
            return "Off below " + std::to_string(*floor) + "% battery. Plug in to resume.";
        }
        return "Off while your computer is running hot.";
    case Kind::disabledElsewhere: return "Sleep is already turned off with logind, outside Beamwisp.";
    case Kind::helperError: return "Can't reach the helper. Turn closed-lid mode off and on again.";
    case Kind::serviceError: return m_message;
    }
    return m_message;
}

}  // namespace beamwisp

std::size_t std::hash<beamwisp::ClosedLidBlock>::operator()(const beamwisp::ClosedLidBlock& block) const noexcept {
    // The floor is hashed as an optional, so heat adds an empty one; equal blocks still hash
    // alike.
    return beamwisp::combinedHash(static_cast<int>(block.kind()), block.floor());
}

std::size_t std::hash<beamwisp::ClosedLidStatus>::operator()(const beamwisp::ClosedLidStatus& status) const noexcept {
    return beamwisp::combinedHash(static_cast<int>(status.kind()), status.block(), status.message());
}
