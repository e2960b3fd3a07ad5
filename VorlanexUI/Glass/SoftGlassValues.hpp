/*
 * Snapshots of finished looks, passed by value to QML. Every property is CONSTANT and has no
 * change signal, so a new state needs a whole new value rather than an edit to an old one. Shadow
 * layers sit inside a shadow, and the shadow inside the capsule, pill and dock values, so the
 * inner types must stay declared first. A part that may be absent is a flag beside its value, and
 * the flag has to be read first, because a default QColor is invalid.
 */
#pragma once

#include <QColor>
#include <QEasingCurve>
#include <QObject>
#include <QtQml/qqmlregistration.h>

// The values the SoftGlass singleton hands to QML: what a surface or control draws at one
// moment, as plain gadgets.
namespace vorlanex {

// One width serves both lines, while each line has its own flag, so either can be present without
// the other.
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

// A default value is invisible, with both layers at radius 0 and an invalid colour, so filling in
// the layers alone is not enough: isVisible must be set too.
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
    // SoftSpring counts in seconds, so a time taken from it has to be multiplied by 1000 before it
    // is stored here: 0.5 becomes 500.
    int duration = 0;  // milliseconds
    // A default QEasingCurve is linear.
    QEasingCurve easing;
};

// Matches SoftHoverLook field for field, with the wash as a QColor, so a field added to one is
// needed in the other as well.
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
    // Kept apart from the alpha inside the wash colour, so a fade can run without touching the
    // colour.
    double washOpacity = 0;
    double scale = 1;
};

class SoftCapsuleLookValue {
    Q_GADGET
    QML_ANONYMOUS
    Q_PROPERTY(double fontSize MEMBER fontSize CONSTANT)
    Q_PROPERTY(double padding MEMBER padding CONSTANT)
    Q_PROPERTY(double height MEMBER height CONSTANT)
    Q_PROPERTY(QColor foreground MEMBER foreground CONSTANT)
    Q_PROPERTY(bool mediumWeight MEMBER mediumWeight CONSTANT)
    Q_PROPERTY(QColor fill MEMBER fill CONSTANT)
    Q_PROPERTY(vorlanex::SoftShadowValue shadow MEMBER shadow CONSTANT)
    Q_PROPERTY(bool hasOutline MEMBER hasOutline CONSTANT)
    Q_PROPERTY(QColor outline MEMBER outline CONSTANT)
    Q_PROPERTY(double scale MEMBER scale CONSTANT)
    Q_PROPERTY(double opacity MEMBER opacity CONSTANT)
public:
    double fontSize = 0;
    double padding = 0;
    double height = 0;
    QColor foreground;
    bool mediumWeight = false;
    QColor fill;
    SoftShadowValue shadow;
    bool hasOutline = false;
    QColor outline;
    // Scale and opacity start at 1, not 0, so a value that sets neither is drawn at full size and
    // fully opaque.
    double scale = 1;
    double opacity = 1;
};

// The std::optional fill of SoftIconButtonLook appears here as hasFill and fill. The radius has no
// counterpart in that look; SoftIconButtonStyle::shapeRadius() is what computes a corner radius
// for the button.
class SoftIconButtonLookValue {
    Q_GADGET
    QML_ANONYMOUS
    Q_PROPERTY(double radius MEMBER radius CONSTANT)
    Q_PROPERTY(QColor foreground MEMBER foreground CONSTANT)
    Q_PROPERTY(bool hasFill MEMBER hasFill CONSTANT)
    Q_PROPERTY(QColor fill MEMBER fill CONSTANT)
    Q_PROPERTY(double scale MEMBER scale CONSTANT)
    Q_PROPERTY(double opacity MEMBER opacity CONSTANT)
public:
    double radius = 0;
    QColor foreground;
    bool hasFill = false;
    QColor fill;
    double scale = 1;
    double opacity = 1;
};

// SoftSegmentPill has a single shadow layer, but this holds a full two-layer shadow. The optional
// border is split into a flag and a colour.
class SoftSegmentPillValue {
    Q_GADGET
    QML_ANONYMOUS
    Q_PROPERTY(QColor fill MEMBER fill CONSTANT)
    Q_PROPERTY(vorlanex::SoftShadowValue shadow MEMBER shadow CONSTANT)
    Q_PROPERTY(bool hasBorder MEMBER hasBorder CONSTANT)
    Q_PROPERTY(QColor border MEMBER border CONSTANT)
public:
    QColor fill;
    SoftShadowValue shadow;
    bool hasBorder = false;
    QColor border;
};

class SoftDockInsetValue {
    Q_GADGET
    QML_ANONYMOUS
    Q_PROPERTY(QColor fill MEMBER fill CONSTANT)
    Q_PROPERTY(vorlanex::SoftShadowValue shadow MEMBER shadow CONSTANT)
    Q_PROPERTY(int hairlineKind MEMBER hairlineKind CONSTANT)
public:
    QColor fill;
    SoftShadowValue shadow;
    // A plain int where SoftDockInset has a SoftSurfaceKind, so the compiler does not check that
    // the number names a real kind.
    int hairlineKind = 0;
};

// Opacity and scale, before and after one direction of the appear transition (or of a view's
// entrance: the "from" values are its look before it has shown).
class SoftAppearValue {
    Q_GADGET
    QML_ANONYMOUS
    Q_PROPERTY(double fromOpacity MEMBER fromOpacity CONSTANT)
    Q_PROPERTY(double fromScale MEMBER fromScale CONSTANT)
    Q_PROPERTY(double toOpacity MEMBER toOpacity CONSTANT)
    Q_PROPERTY(double toScale MEMBER toScale CONSTANT)
public:
    // With all four at 1 a default value describes no change at all.
    double fromOpacity = 1;
    double fromScale = 1;
    double toOpacity = 1;
    double toScale = 1;
};

}  // namespace vorlanex
