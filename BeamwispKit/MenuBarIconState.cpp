/*
 * Picks the icon look for a combined keep-awake state and gives each look its raw text and
 * accessibility label. The constructor makes the choice once and keeps the resulting case, so a
 * later state needs a new object.
 */
#include "MenuBarIconState.hpp"

#include "KeepAwakeState.hpp"
#include "RawValueCases.hpp"

#include <algorithm>

namespace beamwisp {
namespace {

MenuBarIconState::Case iconCase(const KeepAwakeState& state) {
    switch (state.kind()) {
    case KeepAwakeState::Kind::awake: {
        const auto& holders = state.holders();
        // One manual holder anywhere in the list is enough; without one, even an empty list counts
        // as automatic.
        const bool manual = std::any_of(holders.begin(), holders.end(),
                                        [](const Holder& holder) { return holder.kind == HolderKind::manual; });
        return manual ? MenuBarIconState::awake : MenuBarIconState::automatic;
    }
    case KeepAwakeState::Kind::paused: return MenuBarIconState::paused;
    case KeepAwakeState::Kind::idle: return MenuBarIconState::idle;
    }
    // Satisfies the compiler after a switch that returns for all three kinds.
    return MenuBarIconState::idle;
}

}  // namespace

MenuBarIconState::MenuBarIconState(const KeepAwakeState& state) : m_case(iconCase(state)) {}

std::optional<MenuBarIconState> MenuBarIconState::fromRawValue(std::string_view rawValue) {
    return caseWithRawValue<MenuBarIconState>(rawValue);
}

// The widget snapshot's status uses these texts too, so a change here has to be matched there.
std::string_view MenuBarIconState::rawValue() const {
    switch (m_case) {
    case idle: return "idle";
    case awake: return "awake";
    case automatic: return "automatic";
    case paused: return "paused";
    }
    return {};
}

std::string_view MenuBarIconState::accessibilityLabel() const {
    switch (m_case) {
    case idle: return "Beamwisp, sleep allowed";
    case awake: return "Beamwisp, keeping your Mac awake";
    case automatic: return "Beamwisp, kept awake automatically";
    case paused: return "Beamwisp, paused";
    }
    return {};
}

}  // namespace beamwisp
