#pragma once

#include "VorlanexUI/Glass/SoftGlassRecipes.hpp"

#include <cstddef>
#include <vector>

namespace vorlanex {

// One piece of an animation's progress curve: a cubic Bézier from the previous piece's end (or
// (0, 0)) through two control points to `end`, in (time fraction, progress).
struct SoftBezierPiece {
    double c1x, c1y, c2x, c2y, endX, endY;
    friend bool operator==(const SoftBezierPiece&, const SoftBezierPiece&) = default;
};

// A motion curve as a timed animation: how long it runs and its progress over that time. Every
// curve of the glass kit becomes one of these, and Qt Quick plays it as a number animation of
// that duration with that Bézier-spline easing:
// - a spring runs for its settleDuration along its own step response (overshoot included), in
//   at most `maxPieces` pieces, and ends exactly on its target;
// - ease-out and ease-in-out are the standard timing curves (0, 0, 0.58, 1) and
//   (0.42, 0, 0.58, 1) over their duration.
struct SoftAnimation {
    double duration = 0;
    std::vector<SoftBezierPiece> pieces;

    // Qt 6.4's Bézier-spline easing writes past its buffers with more pieces than this.
    static constexpr std::size_t maxPieces = 10;

    static SoftAnimation of(const SoftMotionCurve& curve);
};

namespace SoftGlass {
// The animation of a role's curve.
SoftAnimation animation(SoftMotionRole role, bool reduceMotion);
}  // namespace SoftGlass

}  // namespace vorlanex
