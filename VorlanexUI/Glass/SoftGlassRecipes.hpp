#pragma once

#include "VorlanexUI/Glass/SoftRGBA.hpp"
#include "VorlanexUI/Glass/SoftSpring.hpp"

#include <array>
#include <optional>
#include <variant>

namespace vorlanex {

enum class SoftSurfaceKind { liquidGlass, material, solid };
enum class SoftElevation { flat, card, panel, floating };
enum class SoftFillRole { track, rest, hover, pressed };
enum class SoftMotionRole { appear, dismiss, selection, hover, press, pop };
// How see-through a panel's glass or material is.
enum class SoftGlassMaterial { regular, thin, clear };

inline constexpr std::array allElevations{SoftElevation::flat, SoftElevation::card, SoftElevation::panel,
                                          SoftElevation::floating};
inline constexpr std::array allFillRoles{SoftFillRole::track, SoftFillRole::rest, SoftFillRole::hover,
                                         SoftFillRole::pressed};
inline constexpr std::array allMotionRoles{SoftMotionRole::appear, SoftMotionRole::dismiss, SoftMotionRole::selection,
                                           SoftMotionRole::hover,  SoftMotionRole::press,   SoftMotionRole::pop};

// The lines around a surface: one just inside its edge, one just outside; absent means none.
struct SoftHairline {
    double width = 0;
    std::optional<SoftRGBA> inner;
    std::optional<SoftRGBA> outer;
    friend bool operator==(const SoftHairline&, const SoftHairline&) = default;
};

// Black at `opacity`, blurred by `radius`, moved down by `y`.
struct SoftShadowLayer {
    double opacity = 0;
    double radius = 0;
    double y = 0;
    static constexpr SoftShadowLayer none() { return {}; }
    friend bool operator==(const SoftShadowLayer&, const SoftShadowLayer&) = default;
};

// A tight contact shadow and a wide ambient one, applied in that order.
struct SoftShadow {
    SoftShadowLayer contact;
    SoftShadowLayer ambient;
    static constexpr SoftShadow none() { return {}; }
    bool isVisible() const { return contact.opacity > 0 || ambient.opacity > 0; }
    friend bool operator==(const SoftShadow&, const SoftShadow&) = default;
};

struct SoftEaseOut {
    double duration = 0;
    friend bool operator==(const SoftEaseOut&, const SoftEaseOut&) = default;
};
struct SoftEaseInOut {
    double duration = 0;
    friend bool operator==(const SoftEaseInOut&, const SoftEaseInOut&) = default;
};
// spring, easeOut or easeInOut; equal when of one case with equal payloads.
using SoftMotionCurve = std::variant<SoftSpring, SoftEaseOut, SoftEaseInOut>;

}  // namespace vorlanex

// What surfaces and controls draw with, from the tokens and the moment's appearance.
namespace vorlanex::SoftGlass {

// Whether the system offers a liquid-glass effect: no desktop here does.
inline constexpr bool isLiquidGlassAvailable = false;

// Solid under reduce transparency whatever else; liquid glass when available and allowed;
// otherwise material.
SoftSurfaceKind surfaceKind(bool reduceTransparency, bool liquidGlassAvailable, bool allowsLiquidGlass);
SoftHairline hairline(SoftSurfaceKind kind, bool dark, bool increasedContrast);
SoftShadow shadow(SoftElevation elevation, bool dark);
// How far beyond its bounds on every edge a shadow-only layer draws and masks, so that the
// whole ambient blur fits: |ambient.y| + 3 × ambient.radius + 4.
double shadowMaskOutset(const SoftShadow& shadow);

// The neutral wash of a control: white (dark) or black (light) at fillOpacity.
double fillOpacity(SoftFillRole role, bool dark, bool increasedContrast);
SoftRGBA fill(SoftFillRole role, bool dark, bool increasedContrast);

// Without a backdrop blur, a material is the solid surface colour at one of these opacities.
double materialOpacity(SoftGlassMaterial material);
SoftRGBA materialFill(SoftGlassMaterial material, bool dark);
// A panel's tint is washed over its material at this opacity.
inline constexpr double tintOpacity = 0.08;

SoftMotionCurve curve(SoftMotionRole role, bool reduceMotion);
double appearScale(bool reduceMotion);
double pressScale(bool reduceMotion);
// 1 under reduce motion, else `requested` kept within 1 … Motion::maxHoverScale: a hover never
// shrinks a view nor lifts it by more than 2 %.
double hoverScale(double requested, bool reduceMotion);

}  // namespace vorlanex::SoftGlass
