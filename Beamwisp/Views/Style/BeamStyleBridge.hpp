/*
 * Gives QML read-only access to the style decisions made in C++. One singleton hands out fixed
 * colours and sizes as constant properties, and looks that depend on state or appearance through
 * functions taking every flag as an argument. Those functions return value types that are
 * snapshots: nothing in them signals a change, so a new look comes from calling again, which a QML
 * binding does when its arguments change.
 */
#pragma once

#include "VorlanexUI/Glass/SoftGlassValues.hpp"

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace beamwisp {

// A line: an edge inside a shape, a contrast edge, the focus ring or a separator.
class BeamLineValue {
    // A gadget is a value with properties but no QObject identity, so it is copied and needs no
    // owner. Being anonymous, it can be read in QML but not created there by name.
    Q_GADGET
    QML_ANONYMOUS
    Q_PROPERTY(bool visible MEMBER visible CONSTANT)
    Q_PROPERTY(QColor color MEMBER color CONSTANT)
    Q_PROPERTY(double width MEMBER width CONSTANT)
public:
    // When false, the colour is left invalid and the width 0.
    bool visible = false;
    QColor color;
    double width = 0;
};

// Returned for both the glass surface and the group well; the well's shadow is empty and its edge
// may be invisible.
class BeamSurfaceLookValue {
    Q_GADGET
    QML_ANONYMOUS
    Q_PROPERTY(QColor fill MEMBER fill CONSTANT)
    Q_PROPERTY(vorlanex::SoftShadowValue shadow MEMBER shadow CONSTANT)
    Q_PROPERTY(beamwisp::BeamLineValue edge MEMBER edge CONSTANT)
public:
    QColor fill;
    vorlanex::SoftShadowValue shadow;
    BeamLineValue edge;
};

// Carries BeamButtonLook to QML for segments, chips and rows alike. Its optional members are split
// into a flag and a value here, or, for the overlay, into a line with its own `visible`.
class BeamButtonLookValue {
    Q_GADGET
    QML_ANONYMOUS
    Q_PROPERTY(bool hasText MEMBER hasText CONSTANT)
    Q_PROPERTY(QColor text MEMBER text CONSTANT)
    Q_PROPERTY(bool semibold MEMBER semibold CONSTANT)
    Q_PROPERTY(bool hasFill MEMBER hasFill CONSTANT)
    Q_PROPERTY(QColor fill MEMBER fill CONSTANT)
    Q_PROPERTY(vorlanex::SoftShadowValue shadow MEMBER shadow CONSTANT)
    Q_PROPERTY(beamwisp::BeamLineValue overlay MEMBER overlay CONSTANT)
    Q_PROPERTY(double scale MEMBER scale CONSTANT)
    Q_PROPERTY(double opacity MEMBER opacity CONSTANT)
public:
    // False for rows, whose label keeps its own colours; `text` is then invalid.
    bool hasText = false;
    QColor text;
    bool semibold = false;
    // When false, `fill` is transparent and `shadow` is empty.
    bool hasFill = false;
    QColor fill;
    vorlanex::SoftShadowValue shadow;
    BeamLineValue overlay;
    // Below 1 only for a preset segment pressed without reduce motion.
    double scale = 1;
    // Applies to the button as a whole: 0.4 when disabled, whatever the other flags say.
    double opacity = 1;
};

// The program's palette and the looks of its surfaces and buttons for QML, each decided in C++:
// "BeamStyle.chip(selected, compact, pressed, hovering, enabled, focused, dark, increasedContrast)".
// The focus ring takes the current theme's accent.
class BeamStyleBridge : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(BeamStyle)
    QML_SINGLETON
    Q_PROPERTY(QColor indigo READ indigo CONSTANT)
    Q_PROPERTY(QColor periwinkle READ periwinkle CONSTANT)
    Q_PROPERTY(QColor amber READ amber CONSTANT)
    Q_PROPERTY(QColor ember READ ember CONSTANT)
    Q_PROPERTY(double cornerRadius READ cornerRadius CONSTANT)
    Q_PROPERTY(double segmentHeight READ segmentHeight CONSTANT)
    Q_PROPERTY(double chipHeight READ chipHeight CONSTANT)
    Q_PROPERTY(double chipPadding READ chipPadding CONSTANT)
    Q_PROPERTY(double rowHeight READ rowHeight CONSTANT)
    Q_PROPERTY(double rowPadding READ rowPadding CONSTANT)

public:
    using QObject::QObject;

    // Static, so C++ code can read the palette and sizes without the singleton.
    static QColor indigo();
    static QColor periwinkle();
    static QColor amber();
    static QColor ember();
    static double cornerRadius();
    // The three heights are minimums: 26 for segments, 28 for chips and rows.
    static double segmentHeight();
    static double chipHeight();
    // The padding of compact chips only; the style gives other chips 0.
    static double chipPadding();
    static double rowHeight();
    static double rowPadding();

    // The program's indigo as text or a symbol on `ground` (periwinkle on a dark one), moved toward
    // black or white just far enough to read there.
    Q_INVOKABLE QColor indigoOn(const QColor& ground) const;
    Q_INVOKABLE QColor night(bool increasedContrast) const;
    Q_INVOKABLE QColor solidSurface(bool dark) const;

    // `dark` and `reduceTransparency` settle the fill, `dark` and `increasedContrast` the edge;
    // the shadow is the same in every case.
    Q_INVOKABLE beamwisp::BeamSurfaceLookValue glassSurface(bool dark, bool increasedContrast,
                                                            bool reduceTransparency) const;
    // `hovering` counts only together with `hoverable`.
    Q_INVOKABLE beamwisp::BeamSurfaceLookValue groupWell(bool hoverable, bool hovering, bool dark,
                                                         bool increasedContrast) const;
    Q_INVOKABLE vorlanex::SoftAnimationValue groupWellAnimation(bool reduceMotion) const;
    Q_INVOKABLE bool groupWellHovers(bool hoverable, bool pointerInside) const;
    Q_INVOKABLE beamwisp::BeamLineValue hairline(bool dark, bool increasedContrast) const;

    Q_INVOKABLE beamwisp::BeamButtonLookValue presetSegment(bool selected, bool pressed, bool hovering, bool enabled,
                                                            bool focused, bool dark, bool increasedContrast,
                                                            bool reduceMotion) const;
    // `pressed` is the state being entered, so pressing and releasing can move differently.
    Q_INVOKABLE vorlanex::SoftAnimationValue presetSegmentPress(bool pressed, bool reduceMotion) const;
    Q_INVOKABLE bool presetSegmentHovers(bool pointerInside, bool enabled) const;
    // Takes no reduce-motion flag because a chip shows a press by opacity 0.75 and never by scale.
    Q_INVOKABLE beamwisp::BeamButtonLookValue chip(bool selected, bool compact, bool pressed, bool hovering,
                                                   bool enabled, bool focused, bool dark, bool increasedContrast) const;
    // Pass the raw pointer state as `hovering`: the row ignores it while disabled.
    Q_INVOKABLE beamwisp::BeamButtonLookValue row(bool pressed, bool hovering, bool enabled, bool focused, bool dark,
                                                  bool increasedContrast) const;
};

}  // namespace beamwisp
