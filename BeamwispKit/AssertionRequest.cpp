/*
 * Converts assertion kinds to and from their raw texts and hashes whole requests.
 */
#include "AssertionRequest.hpp"

#include "HashCombine.hpp"
#include "RawValueCases.hpp"

namespace beamwisp {

std::optional<AssertionKind> AssertionKind::fromRawValue(std::string_view rawValue) {
    return caseWithRawValue<AssertionKind>(rawValue);
}

std::string_view AssertionKind::rawValue() const {
    switch (m_case) {
    case system: return "system";
    case display: return "display";
    }
    // Reached only by a value outside the enumeration, which reads as empty text.
    return {};
}

}  // namespace beamwisp

std::size_t std::hash<beamwisp::AssertionRequest>::operator()(const beamwisp::AssertionRequest& request) const noexcept {
    // Covers the same three fields as the defaulted equality, so equal requests hash alike.
    std::size_t seed = std::hash<beamwisp::AssertionKind>{}(request.kind);
    beamwisp::hashCombine(seed, std::hash<std::string>{}(request.name));
    beamwisp::hashCombine(seed, std::hash<std::string>{}(request.details));
    return seed;
}
