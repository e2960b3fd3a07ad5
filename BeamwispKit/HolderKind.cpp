/*
 * Converts holder kinds to and from their raw text and names their symbol images.
 */
#include "HolderKind.hpp"

#include "RawValueCases.hpp"

namespace beamwisp {

std::optional<HolderKind> HolderKind::fromRawValue(std::string_view rawValue) {
    return caseWithRawValue<HolderKind>(rawValue);
}

// Holders are saved with these texts, so changing one would make holders already saved under it
// unreadable.
std::string_view HolderKind::rawValue() const {
    switch (m_case) {
    case manual: return "manual";
    case app: return "app";
    case process: return "process";
    case folder: return "folder";
    case rule: return "rule";
    case agent: return "agent";
    case lease: return "lease";
    }
    // Reached only if m_case holds a value outside the enumerators, as each of them returns above.
    return {};
}

std::string_view HolderKind::symbol() const {
    switch (m_case) {
    case manual: return "hand.tap";
    case app: return "macwindow";
    case process: return "terminal";
    case folder: return "folder";
    case rule: return "switch.2";
    case agent: return "sparkles";
    case lease: return "link";
    }
    return {};
}

}  // namespace beamwisp
