/*
 * Ties each end hook to its stored text and its title, with the shared raw-value lookup for the
 * way back.
 */
#include "EndHook.hpp"

#include "RawValueCases.hpp"

namespace beamwisp {

std::optional<EndHook> EndHook::fromRawValue(std::string_view rawValue) {
    return caseWithRawValue<EndHook>(rawValue);
}

// Event hooks save these texts as their kind too, so a change here affects both.
std::string_view EndHook::rawValue() const {
    switch (m_case) {
    case none: return "none";
    case shortcut: return "shortcut";
    case shell: return "shell";
    }
    return {};
}

std::string_view EndHook::title() const {
    switch (m_case) {
    case none: return "Nothing Else";
    case shortcut: return "Run a Shortcut";
    case shell: return "Run a Shell Command";
    }
    return {};
}

}  // namespace beamwisp
