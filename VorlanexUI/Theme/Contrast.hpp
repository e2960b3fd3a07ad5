#pragma once

#include <QColor>

#include <initializer_list>

namespace vorlanex::Contrast {

// What a person must be able to tell apart: text from what it stands on, and the edge of a
// control (a field's border, a switch's track) from what it sits on.
inline constexpr double textMinimum = 4.5;
inline constexpr double boundaryMinimum = 3.0;

// The relative luminance of a colour's sRGB components, 0 (black) to 1 (white); alpha is ignored.
double luminance(const QColor& colour);
// `colour` drawn over the opaque `ground`, blended by its alpha as the renderer blends, in whole
// 8-bit steps.
QColor over(const QColor& colour, const QColor& ground);
// The contrast ratio, 1 to 21, of `colour` drawn over the opaque `ground` against that ground.
double ratio(const QColor& colour, const QColor& ground);
// The lowest ratio of `colour` against any of the grounds.
double lowest(const QColor& colour, std::initializer_list<QColor> grounds);
// `colour` itself when it reaches `minimum` against every ground; otherwise the first step of its
// way toward `target` (in sRGB, a 64th at a time, in whole 8-bit steps) that does, or `target` when
// none does.
QColor reaching(const QColor& colour, const QColor& target, std::initializer_list<QColor> grounds, double minimum);

}  // namespace vorlanex::Contrast
