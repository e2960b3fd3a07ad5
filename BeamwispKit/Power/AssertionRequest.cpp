/*
 * Hashes the same three fields that equality compares, so equal requests get equal hashes.
 */
#include "BeamwispKit/Power/AssertionRequest.hpp"

#include "BeamwispKit/Support/HashCombine.hpp"

std::size_t std::hash<beamwisp::AssertionRequest>::operator()(
    const beamwisp::AssertionRequest& request) const noexcept {
    return beamwisp::combinedHash(request.kind, request.name, request.details);
}
