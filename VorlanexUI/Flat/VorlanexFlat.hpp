#pragma once

#include "VorlanexUI/Glass/SoftGlassRecipes.hpp"
#include "VorlanexUI/Glass/SoftGlassValues.hpp"
#include "VorlanexUI/Theme/VorlanexTheme.hpp"

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace vorlanex {

// An accent: a lighter and a deeper tint of one hue; the deeper one is the solid colour.
struct VorlanexAccent {
    QColor light;
    QColor dark;

    QColor solid() const { return dark; }
    QColor fill() const { return dark; }
    // The deeper colour at 0.12 (light) or 0.25 (dark), 0.20 or 0.35 with increased contrast.
    QColor tint(bool darkScheme, bool highContrast) const;
    friend bool operator==(const VorlanexAccent&, const VorlanexAccent&) = default;

    // The suite's accents, one per program; Beamwisp's is the default.
    static VorlanexAccent beamwisp();
    static VorlanexAccent vorlanex();
    static VorlanexAccent defaultValue() { return beamwisp(); }
};

// The flat kit's surfaces and borders.
namespace VorlanexFlat {

QColor card(bool dark);
QColor group(bool dark);
QColor quiet(bool dark, bool hovering);
QColor hairline(bool dark, bool highContrast);
QColor hairlineHover(bool dark, bool highContrast);
inline constexpr double hairlineWidth = 0.5;
// The edge of an off switch's track: white on a dark ground, black on a light one, at half
// strength (whole with increased contrast), which stands off every theme's grounds at 3:1.
QColor switchEdge(bool dark, bool highContrast);
// The two black shadows under an enabled prominent button and under a card, lifted or not: a
// tight one 1 down and a wide one 12 down, darker in the dark scheme.
SoftShadow shadow(bool dark);

}  // namespace VorlanexFlat

// The kit's tokens for QML, as "Flat.quiet(dark, hovered)".
class VorlanexFlatTokens : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Flat)
    QML_SINGLETON
    Q_PROPERTY(double hairlineWidth READ hairlineWidth CONSTANT)
    Q_PROPERTY(QColor accent READ accent CONSTANT)

public:
    using QObject::QObject;
    double hairlineWidth() const { return VorlanexFlat::hairlineWidth; }
    QColor accent() const { return VorlanexAccent::defaultValue().solid(); }
    Q_INVOKABLE QColor card(bool dark) const { return VorlanexFlat::card(dark); }
    Q_INVOKABLE QColor quiet(bool dark, bool hovering) const { return VorlanexFlat::quiet(dark, hovering); }
    Q_INVOKABLE QColor hairline(bool dark, bool highContrast) const {
        return VorlanexFlat::hairline(dark, highContrast);
    }
    Q_INVOKABLE QColor hairlineHover(bool dark, bool highContrast) const {
        return VorlanexFlat::hairlineHover(dark, highContrast);
    }
    Q_INVOKABLE QColor switchEdge(bool dark, bool highContrast) const {
        return VorlanexFlat::switchEdge(dark, highContrast);
    }
    Q_INVOKABLE QColor tint(const QColor& accent, bool dark, bool highContrast) const;
    Q_INVOKABLE vorlanex::SoftShadowValue shadow(bool dark) const;
};

}  // namespace vorlanex
