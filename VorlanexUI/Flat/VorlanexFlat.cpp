/*
 * Derives the flat kit's colours and shadows from the dark, hover and contrast flags passed in,
 * and stores nothing between calls. Surfaces are opaque; borders and tints are one base colour at
 * an alpha picked by the flags, so they blend with whatever lies beneath. The token methods at the
 * end only hand these results on to QML.
 */
#include "VorlanexUI/Flat/VorlanexFlat.hpp"

#include "VorlanexUI/Glass/SoftGlassBridge.hpp"
#include "VorlanexUI/Theme/VorlanexThemeColor.hpp"

namespace vorlanex {
namespace {

QColor withAlpha(Qt::GlobalColor base, double alpha) {
    QColor colour(base);
    colour.setAlphaF(static_cast<float>(alpha));
    return colour;
}

double tintOpacity(bool dark, bool highContrast) {
    if (dark) return highContrast ? 0.35 : 0.25;
    return highContrast ? 0.20 : 0.12;
}

}  // namespace

// Works on a copy, so the accent's own deeper colour stays opaque for solid() and fill().
QColor VorlanexAccent::tint(bool darkScheme, bool highContrast) const {
    QColor colour = dark;
    colour.setAlphaF(static_cast<float>(tintOpacity(darkScheme, highContrast)));
    return colour;
}

// Beamwisp's amber; its deeper colour is dark enough for white text on a prominent button (4.5:1).
VorlanexAccent VorlanexAccent::beamwisp() { return {hexColor(0xFBBF24), hexColor(0xB45309)}; }
VorlanexAccent VorlanexAccent::vorlanex() { return {hexColor(0x818CF8), hexColor(0x4F46E5)}; }

namespace VorlanexFlat {

QColor card(bool dark) { return dark ? hexColor(0x27272A) : QColor(Qt::white); }
QColor group(bool dark) { return hexColor(dark ? 0x27272A : 0xF4F4F5); }
QColor quiet(bool dark, bool hovering) {
    if (dark) return hexColor(hovering ? 0x52525B : 0x3F3F46);
    return hexColor(hovering ? 0xE4E4E7 : 0xF4F4F5);
}
QColor hairline(bool dark, bool highContrast) {
    if (dark) return withAlpha(Qt::white, highContrast ? 0.30 : 0.08);
    return withAlpha(Qt::black, highContrast ? 0.25 : 0.07);
}
QColor hairlineHover(bool dark, bool highContrast) {
    if (dark) return withAlpha(Qt::white, highContrast ? 0.45 : 0.14);
    return withAlpha(Qt::black, highContrast ? 0.40 : 0.12);
}
QColor switchEdge(bool dark, bool highContrast) {
    return withAlpha(dark ? Qt::white : Qt::black, highContrast ? 1 : 0.5);
}
// Each layer reads opacity, radius, then distance down, with the tight contact layer first.
SoftShadow shadow(bool dark) { return {{dark ? 0.2 : 0.04, 2, 1}, {dark ? 0.35 : 0.09, 32, 12}}; }

}  // namespace VorlanexFlat

SoftShadowValue VorlanexFlatTokens::shadow(bool dark) const { return shadowValue(VorlanexFlat::shadow(dark)); }

// tint() reads only the deeper colour, so the one accent fills both members. Any alpha it came
// with is replaced, not multiplied: a half-transparent accent still gives 0.25 in the dark.
QColor VorlanexFlatTokens::tint(const QColor& accent, bool dark, bool highContrast) const {
    return VorlanexAccent{accent, accent}.tint(dark, highContrast);
}

}  // namespace vorlanex
