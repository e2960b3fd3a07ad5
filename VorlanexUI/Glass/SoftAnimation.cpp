#include "VorlanexUI/Glass/SoftAnimation.hpp"

#include <utility>

namespace vorlanex {
namespace {

SoftAnimation timingCurve(double duration, double x1, double y1, double x2, double y2) {
    return {duration, {{x1, y1, x2, y2, 1, 1}}};
}

// Cubic Hermite pieces through samples of the spring's position and speed, with time spread
// evenly in each piece so that time maps to progress without solving for it. As many pieces as
// Qt can play follow the kit's springs (under one and a half swings before they settle) to
// within a few thousandths, the last piece closing what is left at rest onto the target.
SoftAnimation springCurve(const SoftSpring& spring) {
    constexpr int count = SoftAnimation::maxPieces;
    const double duration = spring.settleDuration();
    SoftAnimation animation{duration, {}};
    animation.pieces.reserve(count);
    const double step = 1.0 / count;
    // Position and its slope per unit of time fraction.
    const auto at = [&](int i) {
        const double t = duration * i / count;
        return std::pair{i == count ? 1.0 : spring.position(t), spring.velocity(t) * duration};
    };
    auto [y0, slope0] = at(0);
    for (int i = 1; i <= count; ++i) {
        const auto [y1, slope1] = at(i);
        const double x0 = step * (i - 1);
        const double x1 = i == count ? 1.0 : step * i;
        animation.pieces.push_back(
            {x0 + step / 3, y0 + slope0 * step / 3, x1 - step / 3, y1 - slope1 * step / 3, x1, y1});
        y0 = y1;
        slope0 = slope1;
    }
    return animation;
}

}  // namespace

SoftAnimation SoftAnimation::of(const SoftMotionCurve& curve) {
    if (const auto* spring = std::get_if<SoftSpring>(&curve)) return springCurve(*spring);
    if (const auto* easeOut = std::get_if<SoftEaseOut>(&curve)) return timingCurve(easeOut->duration, 0, 0, 0.58, 1);
    return timingCurve(std::get<SoftEaseInOut>(curve).duration, 0.42, 0, 0.58, 1);
}

SoftAnimation SoftGlass::animation(SoftMotionRole role, bool reduceMotion) {
    return SoftAnimation::of(curve(role, reduceMotion));
}

}  // namespace vorlanex
