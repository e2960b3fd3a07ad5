/*
 * Each create, setDetails and release is logged before anything else happens, so a refused
 * creation or an unknown identifier still leaves its entry, while the live list holds just what
 * was created and not yet released.
 */
#include "BeamwispKit/Power/FakePowerAssertions.hpp"

#include "BeamwispKit/Support/HashCombine.hpp"

#include <algorithm>

namespace beamwisp {

std::optional<std::uint32_t> FakePowerAssertions::create(AssertionKind kind, const std::string& name) {
    m_calls.emplace_back(Create{kind, name});
    if (refuseCreate) return std::nullopt;
    // Taken after the refusal check, so a refused create uses up no identifier: create, refused
    // create, create hands out 1 and 2.
    const std::uint32_t id = m_nextID++;
    m_live.push_back(Live{id, kind, name, ""});
    return id;
}

void FakePowerAssertions::setDetails(const std::string& details, std::uint32_t id) {
    m_calls.emplace_back(SetDetails{id, details});
    const auto found = std::find_if(m_live.begin(), m_live.end(), [id](const Live& live) { return live.id == id; });
    if (found != m_live.end()) found->details = details;
}

void FakePowerAssertions::release(std::uint32_t id) {
    m_calls.emplace_back(Release{id});
    std::erase_if(m_live, [id](const Live& live) { return live.id == id; });
}

}  // namespace beamwisp

// Covers the same four fields as the defaulted equality, so equal values hash alike.
std::size_t std::hash<beamwisp::FakePowerAssertions::Live>::operator()(
    const beamwisp::FakePowerAssertions::Live& live) const noexcept {
    return beamwisp::combinedHash(live.id, live.kind, live.name, live.details);
}
