#pragma once

#include "VorlanexUI/Glass/SoftAnimation.hpp"
#include "VorlanexUI/Glass/SoftGlassRecipes.hpp"
#include "VorlanexUI/Glass/SoftHoverEffect.hpp"

#include <QColor>
#include <QEasingCurve>
#include <QObject>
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

class SoftHairlineValue {
    Q_GADGET
    QML_ANONYMOUS
    Q_PROPERTY(double width MEMBER width CONSTANT)
    Q_PROPERTY(bool hasInner MEMBER hasInner CONSTANT)
    Q_PROPERTY(QColor inner MEMBER inner CONSTANT)
    Q_PROPERTY(bool hasOuter MEMBER hasOuter CONSTANT)
    Q_PROPERTY(QColor outer MEMBER outer CONSTANT)
public:
    double width = 0;
    bool hasInner = false;
    QColor inner;
    bool hasOuter = false;
    QColor outer;
};

// One layer's colour (black at its opacity), blur radius and vertical offset.
class SoftShadowLayerValue {
    Q_GADGET
    QML_ANONYMOUS
    Q_PROPERTY(QColor color MEMBER color CONSTANT)
    Q_PROPERTY(double radius MEMBER radius CONSTANT)
    Q_PROPERTY(double y MEMBER y CONSTANT)
public:
    QColor color;
    double radius = 0;
    double y = 0;
};

class SoftShadowValue {
    Q_GADGET
    QML_ANONYMOUS
    Q_PROPERTY(bool isVisible MEMBER isVisible CONSTANT)
    Q_PROPERTY(vorlanex::SoftShadowLayerValue contact MEMBER contact CONSTANT)
    Q_PROPERTY(vorlanex::SoftShadowLayerValue ambient MEMBER ambient CONSTANT)
    Q_PROPERTY(double maskOutset MEMBER maskOutset CONSTANT)
public:
    bool isVisible = false;
    SoftShadowLayerValue contact;
    SoftShadowLayerValue ambient;
    double maskOutset = 0;
};

class SoftAnimationValue {
    Q_GADGET
    QML_ANONYMOUS
    Q_PROPERTY(int duration MEMBER duration CONSTANT)
    Q_PROPERTY(QEasingCurve easing MEMBER easing CONSTANT)
public:
    int duration = 0;  // milliseconds
    QEasingCurve easing;
};

class SoftHoverLookValue {
    Q_GADGET
    QML_ANONYMOUS
    Q_PROPERTY(bool hasWash MEMBER hasWash CONSTANT)
    Q_PROPERTY(double washRadius MEMBER washRadius CONSTANT)
    Q_PROPERTY(QColor wash MEMBER wash CONSTANT)
    Q_PROPERTY(double washOpacity MEMBER washOpacity CONSTANT)
    Q_PROPERTY(double scale MEMBER scale CONSTANT)
public:
    bool hasWash = false;
    double washRadius = 0;
    QColor wash;
    double washOpacity = 0;
    double scale = 1;
};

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

public:
    using QObject::QObject;

    bool isLiquidGlassAvailable() const { return SoftGlass::isLiquidGlassAvailable; }
    static QVariantMap radius();
    static QVariantMap spacing();
    static QVariantMap size();
    static QVariantMap typography();
    static QVariantMap motion();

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
    // The outline of a width × height squircle of `radius`, moved `inset` inwards (outwards when
    // negative) with concentric corners, as SVG path data in the item's coordinates.
    Q_INVOKABLE QString squirclePath(double width, double height, double radius, double inset) const;
};

}  // namespace vorlanex
