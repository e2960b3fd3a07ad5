#pragma once

#include "Beamwisp/Views/Style/BeamSurfaces.hpp"

#include <optional>

namespace beamwisp {

// A full-width separator line, as tall as the solid surface's hairline.
struct BeamHairlineLook {
    vorlanex::SoftRGBA colour;
    double height = 0;
    friend bool operator==(const BeamHairlineLook&, const BeamHairlineLook&) = default;
};

namespace BeamHairline {
BeamHairlineLook look(bool dark, bool increasedContrast);
}  // namespace BeamHairline

// What a button of the panel's styles draws from: the pressed flag, the pointer and keyboard
// focus, and the appearance. `focusRing` is the desktop's keyboard focus colour.
struct BeamButtonState {
    bool pressed = false;
    bool hovering = false;
    bool enabled = true;
    bool focused = false;
    bool dark = false;
    bool increasedContrast = false;
    bool reduceMotion = false;
    vorlanex::SoftRGBA focusRing;
};

// A rounded 8-point shape behind the label: its fill and, for a raised one, its shadow.
struct BeamButtonFill {
    vorlanex::SoftRGBA colour;
    vorlanex::SoftShadowLayer shadow;
    friend bool operator==(const BeamButtonFill&, const BeamButtonFill&) = default;
};

// How one of the styles draws a button at one moment. The label's colour is absent where the
// label keeps its own (rows); the overlay is the focus ring (2 points) or a contrast edge (1).
struct BeamButtonLook {
    std::optional<vorlanex::SoftRGBA> text;
    bool semibold = false;
    std::optional<BeamButtonFill> fill;
    std::optional<BeamEdge> overlay;
    double scale = 1;
    double opacity = 1;
    friend bool operator==(const BeamButtonLook&, const BeamButtonLook&) = default;
};

// Shared by the three styles: the shape's corner radius and the focus ring's width.
namespace BeamButtonShape {
inline constexpr double cornerRadius = 8;
inline constexpr double focusRingWidth = 2;
inline constexpr double disabledOpacity = 0.4;
}  // namespace BeamButtonShape

// One segment of a row of preset choices, one of them selected. It fills the width offered.
struct PresetSegmentStyle {
    bool selected = false;

    static constexpr double minimumHeight = 26;
    static constexpr double pressedScale = 0.97;
    static constexpr double reducedPressOpacity = 0.8;

    BeamButtonLook look(const BeamButtonState& state) const;
    // Changes of the pressed flag to `pressed`: ease-out in, spring out; ease-in-out under reduce
    // motion. Hover changes are not animated.
    static vorlanex::SoftAnimation pressAnimation(bool pressed, bool reduceMotion);
    // What the segment remembers of a pointer report: a disabled one never hovers.
    static bool hovering(bool pointerInside, bool enabled) { return pointerInside && enabled; }
};

// A small rounded chip, selected (filled with indigo) or not; compact chips fit their label.
struct ChipButtonStyle {
    bool selected = false;
    bool compact = false;

    static constexpr double minimumHeight = 28;
    static constexpr double compactPadding = 8;
    static constexpr double pressedOpacity = 0.75;

    double horizontalPadding() const { return compact ? compactPadding : 0; }
    BeamButtonLook look(const BeamButtonState& state) const;
    // A chip hovers whether or not it is enabled.
    static bool hovering(bool pointerInside, bool) { return pointerInside; }
};

// A clickable list row: a quiet wash under the pointer and while pressed; the whole rectangle
// takes clicks. The label keeps its own font and colours.
struct RowButtonStyle {
    static constexpr double minimumHeight = 28;
    static constexpr double horizontalPadding = 8;

    BeamButtonLook look(const BeamButtonState& state) const;
};

}  // namespace beamwisp
