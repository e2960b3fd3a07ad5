#pragma once

#include "VorlanexUI/Glass/SoftRGBA.hpp"

#include <variant>

namespace vorlanex {

// The glass kit's one reaction to the pointer: grow slightly, show a rounded wash behind the
// view, or both.
struct SoftHoverLift {
    double scale = 1;
    friend bool operator==(const SoftHoverLift&, const SoftHoverLift&) = default;
};
struct SoftHoverFill {
    double radius = 0;
    friend bool operator==(const SoftHoverFill&, const SoftHoverFill&) = default;
};
struct SoftHoverLiftAndFill {
    double scale = 1;
    double radius = 0;
    friend bool operator==(const SoftHoverLiftAndFill&, const SoftHoverLiftAndFill&) = default;
};
using SoftHoverEffect = std::variant<SoftHoverLift, SoftHoverFill, SoftHoverLiftAndFill>;

// How a hovered (or not) view draws at one moment. The wash, when the effect has one, stays in
// place while hidden so that it fades; the scale applies to the view and its wash together.
struct SoftHoverLook {
    bool hasWash = false;
    double washRadius = 0;
    SoftRGBA wash;
    double washOpacity = 0;  // 1 while active, else 0
    double scale = 1;
    friend bool operator==(const SoftHoverLook&, const SoftHoverLook&) = default;
};

// Active while the pointer is inside and the effect is enabled; the pointer is followed either
// way, so enabling a view under it shows the effect at once. The scale goes through
// SoftGlass::hoverScale: never below 1, never above 1.02, none under reduce motion, when the
// wash still fades.
SoftHoverLook softHoverLook(const SoftHoverEffect& effect, bool hovering, bool isEnabled, bool dark,
                            bool increasedContrast, bool reduceMotion);

}  // namespace vorlanex
