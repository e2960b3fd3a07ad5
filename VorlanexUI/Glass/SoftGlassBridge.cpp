/*
 * Carries the glass kit's decisions over to QML. Arguments arrive as plain numbers, flags and
 * colours, are turned into the kit's own types and passed to the SoftGlass functions, and the
 * results come back as flat value structs, maps of constants or Qt types. Optional parts travel as
 * a flag beside a colour, and enumerations as integers in both directions. The methods here keep
 * no state, so each result depends only on its arguments.
 */
#include "VorlanexUI/Glass/SoftGlassBridge.hpp"

#include "VorlanexUI/Glass/SoftAppear.hpp"
#include "VorlanexUI/Glass/SoftCapsuleButtonStyle.hpp"
#include "VorlanexUI/Glass/SoftGlassCatalogModel.hpp"
#include "VorlanexUI/Glass/SoftGlassTokens.hpp"
#include "VorlanexUI/Glass/SoftIconButtonStyle.hpp"
#include "VorlanexUI/Glass/SoftInputDockLook.hpp"
#include "VorlanexUI/Glass/SoftSegmentedLook.hpp"
#include "VorlanexUI/Glass/SoftSquircle.hpp"

#include <QPointF>

#include <cmath>

namespace vorlanex {
namespace {

// The enumeration case of a number from QML; one out of range reads as the first case.
template <typename Enum>
Enum fromQml(int value, Enum last) {
    // Relies on the cases being numbered from 0 without gaps and on `last` being the highest. With
    // Size::large, which is 2, a 2 gives large, while 3 and −1 both give small.
    return value >= 0 && value <= static_cast<int>(last) ? static_cast<Enum>(value) : Enum{};
}

// Shadow layers hold no colour of their own; they are always black, with the layer's opacity as
// the alpha.
SoftShadowLayerValue layerValue(const SoftShadowLayer& layer) {
    return {softColor(SoftRGBA::black(layer.opacity)), layer.radius, layer.y};
}

SoftShadowValue shadowValue(const SoftShadow& shadow) {
    return {shadow.isVisible(), layerValue(shadow.contact), layerValue(shadow.ambient),
            SoftGlass::shadowMaskOutset(shadow)};
}

// The alpha comes along too, so a translucent accent still fills its capsule translucently.
SoftRGBA softRGBA(const QColor& colour) { return {colour.redF(), colour.greenF(), colour.blueF(), colour.alphaF()}; }

SoftAppearValue appearValue(const SoftAppearTransition& transition) {
    return {transition.from.opacity, transition.from.scale, transition.to.opacity, transition.to.scale};
}

}  // namespace

// Seconds become whole milliseconds: 0.12 gives 120. Rounding matters because a plain cast would
// cut a product that lands just under a whole number down to the one below.
SoftAnimationValue softAnimationValue(const SoftAnimation& animation) {
    return {static_cast<int>(std::lround(animation.duration * 1000)), softEasing(animation)};
}

// These enumerations cross to QML as bare integers, so both sides must list their cases in the
// same order. Comparing the last cases stops the build when a case is added before the end on one
// side only.
static_assert(int(SoftProminenceCases::Secondary) == int(SoftCapsuleButtonStyle::Prominence::secondary));
static_assert(int(SoftCapsuleSizeCases::Large) == int(SoftCapsuleButtonStyle::Size::large));
static_assert(int(SoftElevationCases::Floating) == int(SoftElevation::floating));
static_assert(int(SoftFillRoleCases::Pressed) == int(SoftFillRole::pressed));
static_assert(int(SoftMotionRoleCases::Pop) == int(SoftMotionRole::pop));
static_assert(int(SoftSurfaceKindCases::Solid) == int(SoftSurfaceKind::solid));
static_assert(int(SoftGlassMaterialCases::Clear) == int(SoftGlassMaterial::clear));

QColor softColor(const SoftRGBA& colour) {
    return QColor::fromRgbF(static_cast<float>(colour.red), static_cast<float>(colour.green),
                            static_cast<float>(colour.blue), static_cast<float>(colour.opacity));
}

// Pieces must be added in order, since each segment starts where the previous one ended and the
// first starts at (0, 0). The last has to end at (1, 1), as the curves from SoftAnimation::of do.
// Ease-out, for example, is the single segment (0, 0), (0.58, 1), (1, 1).
QEasingCurve softEasing(const SoftAnimation& animation) {
    QEasingCurve easing(QEasingCurve::BezierSpline);
    for (const auto& piece : animation.pieces)
        easing.addCubicBezierSegment(QPointF(piece.c1x, piece.c1y), QPointF(piece.c2x, piece.c2y),
                                     QPointF(piece.endX, piece.endY));
    return easing;
}

QVariantMap SoftGlassBridge::radius() {
    using namespace SoftGlass::Radius;
    // The dock radius is written in full because a bare `dock` would find this class's own dock()
    // method before the constant. The keys are the names QML looks up, so renaming one breaks its
    // readers without a build error.
    return {{"control", control}, {"group", group}, {"field", field}, {"card", card}, {"dock", SoftGlass::Radius::dock},
            {"panel", panel},     {"hud", hud}};
}

QVariantMap SoftGlassBridge::spacing() {
    using namespace SoftGlass::Spacing;
    return {{"xxs", xxs}, {"xs", xs}, {"s", s}, {"m", m}, {"l", l}, {"xl", xl}, {"xxl", xxl}};
}

QVariantMap SoftGlassBridge::size() {
    using namespace SoftGlass::Size;
    // Here too `hairline` needs its full name, as the class has a method called hairline.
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
    // pressDuration goes out in seconds, unlike the milliseconds softAnimationValue gives, so a
    // QML animation has to multiply it by 1000.
    return {{"dismissDuration", dismissDuration},
            {"pressDuration", pressDuration},
            {"reducedDuration", reducedDuration},
            {"stagger", stagger},
            {"appearScale", SoftGlass::Motion::appearScale},
            {"dismissScale", dismissScale},
            {"pressScale", SoftGlass::Motion::pressScale},
            {"maxHoverScale", maxHoverScale}};
}

QVariantMap SoftGlassBridge::capsule() {
    return {{"labelSpacing", SoftGlass::capsuleLabelSpacing}, {"keycapOpacity", SoftGlass::keycapOpacity}};
}

QVariantMap SoftGlassBridge::segmented() {
    namespace S = SoftGlass::Segmented;
    // The alias keeps S::spacing apart from the bridge's own spacing() method.
    return {{"padding", S::padding},
            {"spacing", S::spacing},
            {"labelPadding", S::labelPadding},
            {"hoverRadius", S::hoverRadius}};
}

QVariantMap SoftGlassBridge::dock() {
    namespace D = SoftGlass::Dock;
    return {{"spacing", D::spacing},       {"fieldFontSize", D::fieldFontSize}, {"fieldPadding", D::fieldPadding},
            {"rowSpacing", D::rowSpacing}, {"minimumGap", D::minimumGap},       {"rowHeight", D::rowHeight},
            {"padding", D::padding}};
}

QVariantMap SoftGlassBridge::catalog() {
    return {{"minimumWidth", SoftGlass::Catalog::minimumWidth}, {"minimumHeight", SoftGlass::Catalog::minimumHeight}};
}

QColor SoftGlassBridge::ink(bool dark) const { return softColor(SoftGlass::ink(dark)); }
QColor SoftGlassBridge::solidSurface(bool dark) const { return softColor(SoftGlass::solidSurface(dark)); }
QColor SoftGlassBridge::cardSurface(bool dark) const { return softColor(SoftGlass::cardSurface(dark)); }
QColor SoftGlassBridge::activeColor(bool dark) const { return softColor(SoftGlass::activeColor(dark)); }
double SoftGlassBridge::concentric(double outer, double inset, double minimum) const {
    return SoftGlass::concentric(outer, inset, minimum);
}

// The number returned can be passed straight to hairline() as its `kind`.
int SoftGlassBridge::surfaceKind(bool reduceTransparency, bool liquidGlassAvailable, bool allowsLiquidGlass) const {
    return static_cast<int>(SoftGlass::surfaceKind(reduceTransparency, liquidGlassAvailable, allowsLiquidGlass));
}

SoftHairlineValue SoftGlassBridge::hairline(int kind, bool dark, bool increasedContrast) const {
    const SoftHairline line = SoftGlass::hairline(fromQml(kind, SoftSurfaceKind::solid), dark, increasedContrast);
    // Fills the colour slot of a line that is absent; the flag before each colour tells QML
    // whether there is a line to draw.
    const QColor none(Qt::transparent);
    return {line.width, line.inner.has_value(), line.inner ? softColor(*line.inner) : none, line.outer.has_value(),
            line.outer ? softColor(*line.outer) : none};
}

// An elevation outside the enumeration draws the shadow of the first case instead of failing.
SoftShadowValue SoftGlassBridge::shadow(int elevation, bool dark) const {
    return shadowValue(SoftGlass::shadow(fromQml(elevation, SoftElevation::floating), dark));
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
    // The wash scales the tint's own alpha rather than replacing it, so a tint at 0.5 comes out
    // half as strong as an opaque one. The caller's colour is left alone.
    QColor washed = tint;
    washed.setAlphaF(static_cast<float>(tint.alphaF() * SoftGlass::tintOpacity));
    return washed;
}

SoftAnimationValue SoftGlassBridge::animation(int role, bool reduceMotion) const {
    return softAnimationValue(SoftGlass::animation(fromQml(role, SoftMotionRole::pop), reduceMotion));
}

SoftHoverLookValue SoftGlassBridge::hoverLook(int effect, double scale, double radius, bool hovering, bool isEnabled,
                                              bool dark, bool increasedContrast, bool reduceMotion) const {
    // Lift is the starting choice, so any number other than Fill or LiftAndFill ends up as a lift.
    // A plain lift ignores `radius`, and a plain fill ignores `scale`.
    SoftHoverEffect chosen = SoftHoverLift{scale};
    if (effect == SoftHoverEffectCases::Fill) chosen = SoftHoverFill{radius};
    if (effect == SoftHoverEffectCases::LiftAndFill) chosen = SoftHoverLiftAndFill{scale, radius};
    const SoftHoverLook look = softHoverLook(chosen, hovering, isEnabled, dark, increasedContrast, reduceMotion);
    return {look.hasWash, look.washRadius, softColor(look.wash), look.washOpacity, look.scale};
}

// Joins the measurements, which depend on the size alone, with the look, which depends on the
// state. Pressing or hovering therefore never changes the font size, padding or height, and the
// shrink of a press arrives separately as the scale.
SoftCapsuleLookValue SoftGlassBridge::capsuleLook(int prominence, int size, bool pressed, bool pointerInside,
                                                  bool enabled, bool dark, bool increasedContrast, bool reduceMotion,
                                                  const QColor& accent) const {
    using Style = SoftCapsuleButtonStyle;
    // The order must match SoftButtonState's members. All six are flags, so two swapped arguments
    // would still compile.
    const SoftButtonState state{pressed, pointerInside, enabled, dark, increasedContrast, reduceMotion};
    const SoftCapsuleMetrics metrics = SoftGlass::capsuleMetrics(fromQml(size, Style::Size::large));
    const SoftCapsuleLook look =
        SoftGlass::capsuleLook(fromQml(prominence, Style::Prominence::secondary), state, softRGBA(accent));
    const QColor none(Qt::transparent);
    return {metrics.fontSize,
            metrics.padding,
            metrics.height,
            softColor(look.foreground),
            look.mediumWeight,
            softColor(look.fill),
            shadowValue(look.shadow),
            look.outline.has_value(),
            look.outline ? softColor(*look.outline) : none,
            look.scale,
            look.opacity};
}

SoftIconButtonLookValue SoftGlassBridge::iconButtonLook(double diameter, double cornerRadius, bool showsRestingFill,
                                                        bool pressed, bool pointerInside, bool enabled, bool dark,
                                                        bool increasedContrast, bool reduceMotion) const {
    SoftIconButtonStyle style{diameter, std::nullopt, showsRestingFill};
    // A negative radius is how QML says that none is given, which leaves the optional empty. Zero
    // counts as a given radius.
    if (cornerRadius >= 0) style.cornerRadius = cornerRadius;
    const SoftIconButtonLook look =
        SoftGlass::iconButtonLook(style, {pressed, pointerInside, enabled, dark, increasedContrast, reduceMotion});
    // The radius comes from the style, as it does not depend on the state, and the rest from the
    // look.
    return {style.shapeRadius(),
            softColor(look.foreground),
            look.fill.has_value(),
            look.fill ? softColor(*look.fill) : QColor(Qt::transparent),
            look.scale,
            look.opacity};
}

// `pressed` is the state being moved to, not the one being left. It picks the role, and reduce
// motion then picks the curve for that role: a press without reduce motion runs 120 ms, while a
// release uses the hover role.
SoftAnimationValue SoftGlassBridge::pressAnimation(bool pressed, bool reduceMotion) const {
    return softAnimationValue(SoftGlass::animation(SoftGlass::pressMotion(pressed), reduceMotion));
}

// Goes from the curve straight to an animation without a role, which is why there is no reduce
// motion argument. It gives 120 ms of ease-out.
SoftAnimationValue SoftGlassBridge::hoverChangeAnimation() const {
    return softAnimationValue(SoftAnimation::of(SoftGlass::hoverChangeCurve()));
}

QColor SoftGlassBridge::segmentTrack(bool dark, bool increasedContrast) const {
    return softColor(SoftGlass::Segmented::track(dark, increasedContrast));
}

QColor SoftGlassBridge::segmentLabel(bool selected, bool dark, bool increasedContrast) const {
    return softColor(SoftGlass::Segmented::label(selected, dark, increasedContrast));
}

SoftSegmentPillValue SoftGlassBridge::segmentPill(bool dark, bool increasedContrast) const {
    const SoftSegmentPill pill = SoftGlass::Segmented::pill(dark, increasedContrast);
    // The pill has a single shadow layer; the empty second one lets it share the two-layer value
    // that the other shadows use.
    return {softColor(pill.fill), shadowValue({pill.shadow, SoftShadowLayer::none()}), pill.border.has_value(),
            pill.border ? softColor(*pill.border) : QColor(Qt::transparent)};
}

// Gives −1 when the selection is not among the options or the list is empty, so callers must check
// before using it as an index. With duplicates the first match wins.
int SoftGlassBridge::segmentIndex(const QVariantList& options, const QVariant& selection) const {
    return static_cast<int>(options.indexOf(selection));
}

SoftDockInsetValue SoftGlassBridge::dockInset(bool dark, bool reduceTransparency) const {
    const SoftDockInset inset = SoftGlass::Dock::inset(dark, reduceTransparency);
    // The kind goes out as a number that hairline() accepts, so QML can ask for the dock's
    // matching edge.
    return {softColor(inset.fill), shadowValue({inset.shadow, SoftShadowLayer::none()}),
            static_cast<int>(inset.hairlineKind)};
}

// Runs from the hidden look to the shown one, the same ends that appearTransition gives for an
// insertion.
SoftAppearValue SoftGlassBridge::appearEntrance(bool reduceMotion) const {
    return appearValue({SoftGlass::appearLook(false, reduceMotion), SoftGlass::appearLook(true, reduceMotion)});
}

// A removal starts at opacity 1 and scale 1 and fades to 0, shrinking to dismissScale unless
// reduce motion holds the scale at 1.
SoftAppearValue SoftGlassBridge::appearTransition(bool removal, bool reduceMotion) const {
    return appearValue(SoftGlass::appearTransition(removal, reduceMotion));
}

QString SoftGlassBridge::squirclePath(double width, double height, double radius, double inset) const {
    // The inset is used twice, first to derive the inner shape and then as both arguments of its
    // path, so the two uses have to change together.
    return QString::fromStdString(SoftSquircle{width, height, radius}.inset(inset).svgPath(inset, inset));
}

}  // namespace vorlanex
