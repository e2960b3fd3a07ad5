#include "VorlanexUI/Glass/SoftGlassBridge.hpp"

#include "VorlanexUI/Glass/SoftGlassTokens.hpp"
#include "VorlanexUI/Glass/SoftSquircle.hpp"

#include <QPointF>

#include <cmath>

namespace vorlanex {
namespace {

// The enumeration case of a number from QML; one out of range reads as the first case.
template <typename Enum>
Enum fromQml(int value, Enum last) {
    return value >= 0 && value <= static_cast<int>(last) ? static_cast<Enum>(value) : Enum{};
}

SoftShadowLayerValue layerValue(const SoftShadowLayer& layer) {
    return {softColor(SoftRGBA::black(layer.opacity)), layer.radius, layer.y};
}

}  // namespace

static_assert(int(SoftElevationCases::Floating) == int(SoftElevation::floating));
static_assert(int(SoftFillRoleCases::Pressed) == int(SoftFillRole::pressed));
static_assert(int(SoftMotionRoleCases::Pop) == int(SoftMotionRole::pop));
static_assert(int(SoftSurfaceKindCases::Solid) == int(SoftSurfaceKind::solid));
static_assert(int(SoftGlassMaterialCases::Clear) == int(SoftGlassMaterial::clear));

QColor softColor(const SoftRGBA& colour) {
    return QColor::fromRgbF(static_cast<float>(colour.red), static_cast<float>(colour.green),
                            static_cast<float>(colour.blue), static_cast<float>(colour.opacity));
}

QEasingCurve softEasing(const SoftAnimation& animation) {
    QEasingCurve easing(QEasingCurve::BezierSpline);
    for (const auto& piece : animation.pieces)
        easing.addCubicBezierSegment(QPointF(piece.c1x, piece.c1y), QPointF(piece.c2x, piece.c2y),
                                     QPointF(piece.endX, piece.endY));
    return easing;
}

QVariantMap SoftGlassBridge::radius() {
    using namespace SoftGlass::Radius;
    return {{"control", control}, {"group", group}, {"field", field}, {"card", card},
            {"dock", dock},       {"panel", panel}, {"hud", hud}};
}

QVariantMap SoftGlassBridge::spacing() {
    using namespace SoftGlass::Spacing;
    return {{"xxs", xxs}, {"xs", xs}, {"s", s}, {"m", m}, {"l", l}, {"xl", xl}, {"xxl", xxl}};
}

QVariantMap SoftGlassBridge::size() {
    using namespace SoftGlass::Size;
    return {{"iconButton", iconButton},
            {"iconGlyph", iconGlyph},
            {"capsuleSmall", capsuleSmall},
            {"capsuleRegular", capsuleRegular},
            {"capsuleLarge", capsuleLarge},
            {"segmentHeight", segmentHeight},
            {"hairline", SoftGlass::Size::hairline},
            {"hairlineIncreasedContrast", hairlineIncreasedContrast}};
}

QVariantMap SoftGlassBridge::typography() {
    using namespace SoftGlass::Typography;
    return {{"body", body}, {"meta", meta}, {"timestamp", timestamp}, {"keycap", keycap}};
}

QVariantMap SoftGlassBridge::motion() {
    using namespace SoftGlass::Motion;
    return {{"dismissDuration", dismissDuration},
            {"pressDuration", pressDuration},
            {"reducedDuration", reducedDuration},
            {"stagger", stagger},
            {"appearScale", SoftGlass::Motion::appearScale},
            {"dismissScale", dismissScale},
            {"pressScale", SoftGlass::Motion::pressScale},
            {"maxHoverScale", maxHoverScale}};
}

QColor SoftGlassBridge::ink(bool dark) const { return softColor(SoftGlass::ink(dark)); }
QColor SoftGlassBridge::solidSurface(bool dark) const { return softColor(SoftGlass::solidSurface(dark)); }
QColor SoftGlassBridge::cardSurface(bool dark) const { return softColor(SoftGlass::cardSurface(dark)); }
QColor SoftGlassBridge::activeColor(bool dark) const { return softColor(SoftGlass::activeColor(dark)); }
double SoftGlassBridge::concentric(double outer, double inset, double minimum) const {
    return SoftGlass::concentric(outer, inset, minimum);
}

int SoftGlassBridge::surfaceKind(bool reduceTransparency, bool liquidGlassAvailable, bool allowsLiquidGlass) const {
    return static_cast<int>(SoftGlass::surfaceKind(reduceTransparency, liquidGlassAvailable, allowsLiquidGlass));
}

SoftHairlineValue SoftGlassBridge::hairline(int kind, bool dark, bool increasedContrast) const {
    const SoftHairline line = SoftGlass::hairline(fromQml(kind, SoftSurfaceKind::solid), dark, increasedContrast);
    const QColor none(Qt::transparent);
    return {line.width, line.inner.has_value(), line.inner ? softColor(*line.inner) : none, line.outer.has_value(),
            line.outer ? softColor(*line.outer) : none};
}

SoftShadowValue SoftGlassBridge::shadow(int elevation, bool dark) const {
    const SoftShadow shadow = SoftGlass::shadow(fromQml(elevation, SoftElevation::floating), dark);
    return {shadow.isVisible(), layerValue(shadow.contact), layerValue(shadow.ambient),
            SoftGlass::shadowMaskOutset(shadow)};
}

double SoftGlassBridge::fillOpacity(int role, bool dark, bool increasedContrast) const {
    return SoftGlass::fillOpacity(fromQml(role, SoftFillRole::pressed), dark, increasedContrast);
}

QColor SoftGlassBridge::fill(int role, bool dark, bool increasedContrast) const {
    return softColor(SoftGlass::fill(fromQml(role, SoftFillRole::pressed), dark, increasedContrast));
}

QColor SoftGlassBridge::materialFill(int material, bool dark) const {
    return softColor(SoftGlass::materialFill(fromQml(material, SoftGlassMaterial::clear), dark));
}

QColor SoftGlassBridge::tint(const QColor& tint) const {
    QColor washed = tint;
    washed.setAlphaF(static_cast<float>(tint.alphaF() * SoftGlass::tintOpacity));
    return washed;
}

SoftAnimationValue SoftGlassBridge::animation(int role, bool reduceMotion) const {
    const SoftAnimation animation = SoftGlass::animation(fromQml(role, SoftMotionRole::pop), reduceMotion);
    return {static_cast<int>(std::lround(animation.duration * 1000)), softEasing(animation)};
}

SoftHoverLookValue SoftGlassBridge::hoverLook(int effect, double scale, double radius, bool hovering, bool isEnabled,
                                              bool dark, bool increasedContrast, bool reduceMotion) const {
    SoftHoverEffect chosen = SoftHoverLift{scale};
    if (effect == SoftHoverEffectCases::Fill) chosen = SoftHoverFill{radius};
    if (effect == SoftHoverEffectCases::LiftAndFill) chosen = SoftHoverLiftAndFill{scale, radius};
    const SoftHoverLook look = softHoverLook(chosen, hovering, isEnabled, dark, increasedContrast, reduceMotion);
    return {look.hasWash, look.washRadius, softColor(look.wash), look.washOpacity, look.scale};
}

QString SoftGlassBridge::squirclePath(double width, double height, double radius, double inset) const {
    return QString::fromStdString(SoftSquircle{width, height, radius}.inset(inset).svgPath(inset, inset));
}

}  // namespace vorlanex
