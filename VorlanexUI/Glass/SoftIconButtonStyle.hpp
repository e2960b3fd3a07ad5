#pragma once

#include "VorlanexUI/Glass/SoftButtonState.hpp"
#include "VorlanexUI/Glass/SoftGlassTokens.hpp"
#include "VorlanexUI/Glass/SoftRGBA.hpp"

#include <optional>

namespace vorlanex {

// The glass kit's compact icon button: a circle of `diameter`, or a rounded square when it has a
// corner radius, that shows its neutral wash under the pointer and while pressed, and at rest too
// when `showsRestingFill`.
struct SoftIconButtonStyle {
    double diameter = SoftGlass::Size::iconButton;
    std::optional<double> cornerRadius;
    bool showsRestingFill = false;

    // A 28-point circle without a fill at rest.
    static SoftIconButtonStyle softIcon() { return {}; }
    // The corner radius of its shape: its own, or half the diameter for a circle.
    double shapeRadius() const { return cornerRadius.value_or(diameter / 2); }
    friend bool operator==(const SoftIconButtonStyle&, const SoftIconButtonStyle&) = default;
};

// How an icon button draws at one moment; no fill means no background at all.
struct SoftIconButtonLook {
    SoftRGBA foreground;
    std::optional<SoftRGBA> fill;
    double scale = 1;
    double opacity = 1;
    friend bool operator==(const SoftIconButtonLook&, const SoftIconButtonLook&) = default;
};

namespace SoftGlass {
inline constexpr double disabledIconOpacity = 0.4;
// Never dimmed while pressed, even under reduce motion, where it does not shrink either.
SoftIconButtonLook iconButtonLook(const SoftIconButtonStyle& style, const SoftButtonState& state);
}  // namespace SoftGlass

}  // namespace vorlanex
