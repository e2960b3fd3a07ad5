#pragma once

#include "VorlanexUI/Glass/SoftRGBA.hpp"
#include "VorlanexUI/Glass/SoftSpring.hpp"

#include <cstdint>

// The glass design system's named constants: lengths in points, durations in seconds, colours
// 0xRRGGBB. Every surface, control and animation of the glass kit draws from these.
namespace vorlanex::SoftGlass {

namespace Radius {
inline constexpr double control = 8;
inline constexpr double group = 12;
inline constexpr double field = 14;
inline constexpr double card = 16;
inline constexpr double dock = 18;
inline constexpr double panel = 22;
inline constexpr double hud = 28;
}  // namespace Radius

namespace Spacing {
inline constexpr double xxs = 2;
inline constexpr double xs = 4;
inline constexpr double s = 8;
inline constexpr double m = 12;
inline constexpr double l = 16;
inline constexpr double xl = 20;
inline constexpr double xxl = 24;
}  // namespace Spacing

namespace Size {
inline constexpr double iconButton = 28;  // diameter of a round icon button
inline constexpr double iconGlyph = 13;   // point size of its glyph
inline constexpr double capsuleSmall = 24;
inline constexpr double capsuleRegular = 28;
inline constexpr double capsuleLarge = 33;
inline constexpr double segmentHeight = 26;
inline constexpr double hairline = 0.5;
inline constexpr double hairlineIncreasedContrast = 1.0;
}  // namespace Size

namespace Typography {
inline constexpr double body = 13;
inline constexpr double meta = 11;
inline constexpr double timestamp = 12;
inline constexpr double keycap = 11;
}  // namespace Typography

namespace Palette {
inline constexpr std::uint32_t surfaceLight = 0xF6F6F5;  // fill of a solid glass panel
inline constexpr std::uint32_t surfaceDark = 0x282827;
inline constexpr std::uint32_t cardLight = 0xFFFFFF;  // default fill of a card
inline constexpr std::uint32_t cardDark = 0x2A2A29;
inline constexpr std::uint32_t inkLight = 0x151515;  // fill of a primary capsule button
inline constexpr std::uint32_t inkDark = 0xECECEA;
inline constexpr std::uint32_t inkHoverLight = 0x262626;  // the same under the pointer
inline constexpr std::uint32_t inkHoverDark = 0xDBDBD9;
inline constexpr std::uint32_t activeLight = 0x34C759;
inline constexpr std::uint32_t activeDark = 0x30D158;
}  // namespace Palette

namespace Motion {
inline constexpr SoftSpring appear{0.4, 0.86};
inline constexpr SoftSpring selection{0.3, 0.85};
inline constexpr SoftSpring hover{0.35, 0.75};
inline constexpr SoftSpring pop{0.3, 0.7};
inline constexpr double dismissDuration = 0.2;
inline constexpr double pressDuration = 0.12;
inline constexpr double reducedDuration = 0.15;  // the one curve of everything under reduce motion
inline constexpr double stagger = 0.06;          // delay step between items appearing one after another
inline constexpr double appearScale = 0.96;
inline constexpr double dismissScale = 0.97;
inline constexpr double pressScale = 0.97;
inline constexpr double maxHoverScale = 1.02;
}  // namespace Motion

// Opaque palette colours in the light or dark scheme.
SoftRGBA ink(bool dark);
SoftRGBA solidSurface(bool dark);
SoftRGBA cardSurface(bool dark);
SoftRGBA activeColor(bool dark);

// The corner radius of a shape nested `inset` inside one of corner radius `outer`, sharing its
// corner centres: outer − inset, never below `minimum`.
double concentric(double outer, double inset, double minimum);

}  // namespace vorlanex::SoftGlass
