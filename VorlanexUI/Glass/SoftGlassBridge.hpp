#pragma once

#include "VorlanexUI/Glass/SoftAnimation.hpp"
#include "VorlanexUI/Glass/SoftGlassRecipes.hpp"
#include "VorlanexUI/Glass/SoftGlassValues.hpp"
#include "VorlanexUI/Glass/SoftHoverEffect.hpp"

#include <QColor>
#include <QEasingCurve>
#include <QObject>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace vorlanex {

QColor softColor(const SoftRGBA& colour);
// The animation Qt Quick plays for a curve: its duration in milliseconds and a Bézier-spline
// easing through its pieces.
QEasingCurve softEasing(const SoftAnimation& animation);

// The recipes' enumerations in QML, numbered as in C++; types that only hold the cases, which QML
// wants capitalised: "SoftElevation.Card" is SoftElevation::card.
class SoftElevationCases : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(SoftElevation)
    QML_UNCREATABLE("Only its cases")
public:
    enum Value { Flat, Card, Panel, Floating };
    Q_ENUM(Value)
};
class SoftFillRoleCases : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(SoftFillRole)
    QML_UNCREATABLE("Only its cases")
public:
    enum Value { Track, Rest, Hover, Pressed };
    Q_ENUM(Value)
};
class SoftMotionRoleCases : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(SoftMotionRole)
    QML_UNCREATABLE("Only its cases")
public:
    enum Value { Appear, Dismiss, Selection, Hover, Press, Pop };
    Q_ENUM(Value)
};
class SoftSurfaceKindCases : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(SoftSurfaceKind)
    QML_UNCREATABLE("Only its cases")
public:
    enum Value { LiquidGlass, Material, Solid };
    Q_ENUM(Value)
};
class SoftGlassMaterialCases : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(SoftGlassMaterial)
    QML_UNCREATABLE("Only its cases")
public:
    enum Value { Regular, Thin, Clear };
    Q_ENUM(Value)
};
// The case of a SoftHoverEffect; its scale and radius are given beside it.
class SoftHoverEffectCases : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(SoftHoverEffect)
    QML_UNCREATABLE("Only its cases")
public:
    enum Value { Lift, Fill, LiftAndFill };
    Q_ENUM(Value)
};

class SoftProminenceCases : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(SoftProminence)
    QML_UNCREATABLE("Only its cases")
public:
    enum Value { Primary, Accent, Secondary };
    Q_ENUM(Value)
};
class SoftCapsuleSizeCases : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(SoftCapsuleSize)
    QML_UNCREATABLE("Only its cases")
public:
    enum Value { Small, Regular, Large };
    Q_ENUM(Value)
};
// Where an input dock stands: on a glass panel of its own, or as a lighter well in a surface.
class SoftDockSurfaceCases : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(SoftDockSurface)
    QML_UNCREATABLE("Only its cases")
public:
    enum Value { Panel, Inset };
    Q_ENUM(Value)
};

// An animation as QML plays it: its duration in milliseconds and its easing.
SoftAnimationValue softAnimationValue(const SoftAnimation& animation);

// The glass tokens and recipes for QML, as "SoftGlass.hairline(kind, dark, increasedContrast)".
// Enumerations arrive as their numbers; one out of range reads as the first case.
class SoftGlassBridge : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(SoftGlass)
    QML_SINGLETON
    Q_PROPERTY(bool isLiquidGlassAvailable READ isLiquidGlassAvailable CONSTANT)
    // The token namespaces: SoftGlass.radius.card, SoftGlass.motion.maxHoverScale, …
    Q_PROPERTY(QVariantMap radius READ radius CONSTANT)
    Q_PROPERTY(QVariantMap spacing READ spacing CONSTANT)
    Q_PROPERTY(QVariantMap size READ size CONSTANT)
    Q_PROPERTY(QVariantMap typography READ typography CONSTANT)
    Q_PROPERTY(QVariantMap motion READ motion CONSTANT)
    // The controls' own lengths: SoftGlass.capsule.labelSpacing, SoftGlass.segmented.padding,
    // SoftGlass.dock.rowHeight, SoftGlass.catalog.minimumWidth, …
    Q_PROPERTY(QVariantMap capsule READ capsule CONSTANT)
    Q_PROPERTY(QVariantMap segmented READ segmented CONSTANT)
    Q_PROPERTY(QVariantMap dock READ dock CONSTANT)
    Q_PROPERTY(QVariantMap catalog READ catalog CONSTANT)

public:
    using QObject::QObject;

    bool isLiquidGlassAvailable() const { return SoftGlass::isLiquidGlassAvailable; }
    static QVariantMap radius();
    static QVariantMap spacing();
    static QVariantMap size();
    static QVariantMap typography();
    static QVariantMap motion();
    static QVariantMap capsule();
    static QVariantMap segmented();
    static QVariantMap dock();
    static QVariantMap catalog();

    Q_INVOKABLE QColor ink(bool dark) const;
    Q_INVOKABLE QColor solidSurface(bool dark) const;
    Q_INVOKABLE QColor cardSurface(bool dark) const;
    Q_INVOKABLE QColor activeColor(bool dark) const;
    Q_INVOKABLE double concentric(double outer, double inset, double minimum) const;

    Q_INVOKABLE int surfaceKind(bool reduceTransparency, bool liquidGlassAvailable, bool allowsLiquidGlass) const;
    Q_INVOKABLE vorlanex::SoftHairlineValue hairline(int kind, bool dark, bool increasedContrast) const;
    Q_INVOKABLE vorlanex::SoftShadowValue shadow(int elevation, bool dark) const;
    Q_INVOKABLE double fillOpacity(int role, bool dark, bool increasedContrast) const;
    Q_INVOKABLE QColor fill(int role, bool dark, bool increasedContrast) const;
    Q_INVOKABLE QColor materialFill(int material, bool dark) const;
    Q_INVOKABLE QColor tint(const QColor& tint) const;
    Q_INVOKABLE vorlanex::SoftAnimationValue animation(int role, bool reduceMotion) const;
    Q_INVOKABLE double appearScale(bool reduceMotion) const { return SoftGlass::appearScale(reduceMotion); }
    Q_INVOKABLE double pressScale(bool reduceMotion) const { return SoftGlass::pressScale(reduceMotion); }
    Q_INVOKABLE double hoverScale(double requested, bool reduceMotion) const {
        return SoftGlass::hoverScale(requested, reduceMotion);
    }
    Q_INVOKABLE vorlanex::SoftHoverLookValue hoverLook(int effect, double scale, double radius, bool hovering,
                                                       bool isEnabled, bool dark, bool increasedContrast,
                                                       bool reduceMotion) const;

    // Buttons. `pointerInside` is the pointer's place whatever the enabled state; `cornerRadius`
    // below 0 means none (a circle).
    Q_INVOKABLE vorlanex::SoftCapsuleLookValue capsuleLook(int prominence, int size, bool pressed, bool pointerInside,
                                                           bool enabled, bool dark, bool increasedContrast,
                                                           bool reduceMotion, const QColor& accent) const;
    Q_INVOKABLE vorlanex::SoftIconButtonLookValue iconButtonLook(double diameter, double cornerRadius,
                                                                 bool showsRestingFill, bool pressed,
                                                                 bool pointerInside, bool enabled, bool dark,
                                                                 bool increasedContrast, bool reduceMotion) const;
    // The animation of a change of the pressed flag to `pressed`, and of hovering.
    Q_INVOKABLE vorlanex::SoftAnimationValue pressAnimation(bool pressed, bool reduceMotion) const;
    Q_INVOKABLE vorlanex::SoftAnimationValue hoverChangeAnimation() const;

    // The segmented control.
    Q_INVOKABLE QColor segmentTrack(bool dark, bool increasedContrast) const;
    Q_INVOKABLE QColor segmentLabel(bool selected, bool dark, bool increasedContrast) const;
    Q_INVOKABLE vorlanex::SoftSegmentPillValue segmentPill(bool dark, bool increasedContrast) const;
    // The place of the first option equal to `selection`, −1 when none is.
    Q_INVOKABLE int segmentIndex(const QVariantList& options, const QVariant& selection) const;

    Q_INVOKABLE vorlanex::SoftDockInsetValue dockInset(bool dark, bool reduceTransparency) const;

    // A view with the appear behaviour: from its look before it has shown to its look after.
    Q_INVOKABLE vorlanex::SoftAppearValue appearEntrance(bool reduceMotion) const;
    Q_INVOKABLE vorlanex::SoftAppearValue appearTransition(bool removal, bool reduceMotion) const;

    // The outline of a width × height squircle of `radius`, moved `inset` inwards (outwards when
    // negative) with concentric corners, as SVG path data in the item's coordinates.
    Q_INVOKABLE QString squirclePath(double width, double height, double radius, double inset) const;
};

}  // namespace vorlanex
