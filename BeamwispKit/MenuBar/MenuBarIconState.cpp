#include "BeamwispKit/MenuBar/MenuBarIconState.hpp"

#include "BeamwispKit/KeepAwake/KeepAwakeState.hpp"

#include <algorithm>

namespace beamwisp {
namespace {

MenuBarIconState::Case iconCase(const KeepAwakeState& state) {
    switch (state.kind()) {
    case KeepAwakeState::Kind::awake: {
        const auto& holders = state.holders();
        const bool manual = std::any_of(holders.begin(), holders.end(),
                                        [](const Holder& holder) { return holder.kind == HolderKind::manual; });
        return manual ? MenuBarIconState::awake : MenuBarIconState::automatic;
    }
    case KeepAwakeState::Kind::paused: return MenuBarIconState::paused;
    case KeepAwakeState::Kind::idle: return MenuBarIconState::idle;
    }
    return MenuBarIconState::idle;
}

}  // namespace

MenuBarIconState::MenuBarIconState(const KeepAwakeState& state) : TextEnumeration(iconCase(state)) {}

}  // namespace beamwisp
