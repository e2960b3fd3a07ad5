/*
 * Reduces the combined keep-awake state to one of four icon looks, which the constructor hands to
 * the enumeration base.
 */
#include "BeamwispKit/MenuBar/MenuBarIconState.hpp"

#include "BeamwispKit/KeepAwake/KeepAwakeState.hpp"

namespace beamwisp {
namespace {

MenuBarIconState::Case iconCase(const KeepAwakeState& state) {
    switch (state.kind()) {
    case KeepAwakeState::Kind::awake:
        // One manual holder decides the look, even with automatic holders beside it.
        return Holder::findManual(state.holders()) ? MenuBarIconState::awake : MenuBarIconState::automatic;
    case KeepAwakeState::Kind::paused: return MenuBarIconState::paused;
    case KeepAwakeState::Kind::idle: return MenuBarIconState::idle;
    }
    return MenuBarIconState::idle;
}

}  // namespace

MenuBarIconState::MenuBarIconState(const KeepAwakeState& state) : TextEnumeration(iconCase(state)) {}

}  // namespace beamwisp
