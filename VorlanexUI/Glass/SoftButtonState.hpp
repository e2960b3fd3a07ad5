#pragma once

#include "VorlanexUI/Glass/SoftGlassRecipes.hpp"

#include <optional>

namespace vorlanex {

// What a glass button's body draws from at one moment: the pressed flag, whether the pointer is
// over it, whether it is enabled, and the appearance it is drawn in.
struct SoftButtonState {
    bool pressed = false;
    bool pointerInside = false;
    bool enabled = true;
    bool dark = false;
    bool increasedContrast = false;
    bool reduceMotion = false;

    // Hovering counts only while enabled: a disabled button shows no hover fill nor hover colour.
    bool hovering() const { return pointerInside && enabled; }
    // 0.97 while pressed, unless reduce motion is on; 1 otherwise.
    double scale() const { return pressed ? SoftGlass::pressScale(reduceMotion) : 1; }
    // The neutral wash behind the content: pressed, else hover while hovering, else rest when the
    // button shows a fill at rest; none otherwise.
    std::optional<SoftFillRole> fillRole(bool showsRestingFill) const;
};

namespace SoftGlass {
// The motion of a change of the pressed flag to `pressed`: the press curve (0.12 s ease-out)
// towards the pressed state, the hover spring back to rest; 0.15 s ease-in-out under reduce
// motion either way.
SoftMotionRole pressMotion(bool pressed);
// The motion of a change of hovering, whatever reduce motion says: 0.12 s ease-out.
SoftMotionCurve hoverChangeCurve();
}  // namespace SoftGlass

}  // namespace vorlanex
