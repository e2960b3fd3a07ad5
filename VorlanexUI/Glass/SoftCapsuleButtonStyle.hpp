#pragma once

#include "VorlanexUI/Glass/SoftButtonState.hpp"
#include "VorlanexUI/Glass/SoftGlassRecipes.hpp"
#include "VorlanexUI/Glass/SoftRGBA.hpp"

#include <optional>
#include <string>

namespace vorlanex {

// The glass kit's capsule-shaped text button: a prominence, a size and, optionally, the keyboard
// shortcut shown as a keycap after the title.
struct SoftCapsuleButtonStyle {
    enum class Prominence { primary, accent, secondary };
    enum class Size { small, regular, large };

    Prominence prominence = Prominence::primary;
    Size size = Size::regular;
    std::optional<std::string> keycap;

    // Primary, regular, no keycap.
    static SoftCapsuleButtonStyle softCapsule() { return {}; }
    friend bool operator==(const SoftCapsuleButtonStyle&, const SoftCapsuleButtonStyle&) = default;
};

// A size's text, in points: its font size, the padding on either side of the label row and the
// capsule's height.
struct SoftCapsuleMetrics {
    double fontSize = 0;
    double padding = 0;
    double height = 0;
    friend bool operator==(const SoftCapsuleMetrics&, const SoftCapsuleMetrics&) = default;
};

// How a capsule draws at one moment. The fill is a capsule behind the label row; the outline, when
// there is one, a 1-point line inside its edge.
struct SoftCapsuleLook {
    SoftRGBA foreground;
    bool mediumWeight = false;  // else regular
    SoftRGBA fill;
    SoftShadow shadow;
    std::optional<SoftRGBA> outline;
    double scale = 1;
    double opacity = 1;
    friend bool operator==(const SoftCapsuleLook&, const SoftCapsuleLook&) = default;
};

namespace SoftGlass {

inline constexpr double capsuleLabelSpacing = 6;  // between the title and its keycap
inline constexpr double keycapOpacity = 0.55;     // of the title's colour
inline constexpr double accentHoverBrightening = 0.05;
inline constexpr double disabledCapsuleOpacity = 0.45;
inline constexpr double reducedPressOpacity = 0.8;  // a pressed capsule dims instead of shrinking

SoftCapsuleMetrics capsuleMetrics(SoftCapsuleButtonStyle::Size size);
// `accent` is the accent in effect for the button, filling it at prominence accent.
SoftCapsuleLook capsuleLook(SoftCapsuleButtonStyle::Prominence prominence, const SoftButtonState& state,
                            const SoftRGBA& accent);
// Each colour channel raised by `amount`, kept within 0 … 1; the opacity stays.
SoftRGBA brightened(const SoftRGBA& colour, double amount);

}  // namespace SoftGlass

}  // namespace vorlanex
