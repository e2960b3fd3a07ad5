/*
 * Gives the two click actions their stored text and their title, and finds an action again from
 * stored text.
 */
#include "LeftClickAction.hpp"

#include "RawValueCases.hpp"

namespace beamwisp {

std::optional<LeftClickAction> LeftClickAction::fromRawValue(std::string_view rawValue) {
    return caseWithRawValue<LeftClickAction>(rawValue);
}

std::string_view LeftClickAction::rawValue() const {
    switch (m_case) {
    case openPanel: return "openPanel";
    case toggle: return "toggle";
    }
    return {};
}

// Separate from rawValue, so the wording can change without making stored settings unreadable.
std::string_view LeftClickAction::title() const {
    switch (m_case) {
    case openPanel: return "Open Panel";
    case toggle: return "Toggle Keep Awake";
    }
    return {};
}

}  // namespace beamwisp
