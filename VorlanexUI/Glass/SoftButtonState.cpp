/*
 * Chooses a button's fill and motions from its flags; the fill checks run by priority, so a press
 * wins over hover, even on a disabled button.
 */
#include "VorlanexUI/Glass/SoftButtonState.hpp"

#include "VorlanexUI/Glass/SoftGlassTokens.hpp"

namespace vorlanex {

std::optional<SoftFillRole> SoftButtonState::fillRole(bool showsRestingFill) const {
    if (pressed) return SoftFillRole::pressed;
    if (hovering()) return SoftFillRole::hover;
    if (showsRestingFill) return SoftFillRole::rest;
    return std::nullopt;
}

SoftMotionRole SoftGlass::pressMotion(bool pressed) { return pressed ? SoftMotionRole::press : SoftMotionRole::hover; }

SoftMotionCurve SoftGlass::hoverChangeCurve() { return SoftEaseOut{Motion::pressDuration}; }

}  // namespace vorlanex
