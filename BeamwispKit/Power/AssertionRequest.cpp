#include "BeamwispKit/Power/AssertionRequest.hpp"

#include "BeamwispKit/Support/HashCombine.hpp"

std::size_t std::hash<beamwisp::AssertionRequest>::operator()(
    const beamwisp::AssertionRequest& request) const noexcept {
    std::size_t seed = std::hash<beamwisp::AssertionKind>{}(request.kind);
    beamwisp::hashCombine(seed, std::hash<std::string>{}(request.name));
    beamwisp::hashCombine(seed, std::hash<std::string>{}(request.details));
    return seed;
}
