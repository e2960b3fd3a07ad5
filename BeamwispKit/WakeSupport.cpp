/*
 * Gives each case its raw text and hands the reverse lookup to a shared helper template.
 */
#include "WakeSupport.hpp"

#include "RawValueCases.hpp"

namespace beamwisp {

std::optional<WakeSupport> WakeSupport::fromRawValue(std::string_view rawValue) {
    return caseWithRawValue<WakeSupport>(rawValue);
}

std::string_view WakeSupport::rawValue() const {
    switch (m_case) {
    case unknown: return "unknown";
    case available: return "available";
    case needsPrivileges: return "needsPrivileges";
    }
    // Only a value outside the three enumerators gets here.
    return {};
}

}  // namespace beamwisp
