/*
 * Gives each kind of status its title and hashes a status over its kind and message.
 */
#include "BeamwispKit/Agents/AgentHookStatus.hpp"

#include "BeamwispKit/Support/HashCombine.hpp"

namespace beamwisp {

std::string_view AgentHookStatus::title() const {
    // Without a default case, compilers can warn when a new kind lacks a title; the final return
    // covers values outside the enumeration.
    switch (m_kind) {
    case Kind::notInstalled: return "Not Installed";
    case Kind::notConnected: return "Not Connected";
    case Kind::connected: return "Connected";
    case Kind::needsUpdate: return "Needs Update";
    case Kind::blocked: return "Can't Connect";
    }
    return "";
}

}  // namespace beamwisp

std::size_t std::hash<beamwisp::AgentHookStatus>::operator()(const beamwisp::AgentHookStatus& status) const noexcept {
    return beamwisp::combinedHash(static_cast<int>(status.kind()), status.message());
}
