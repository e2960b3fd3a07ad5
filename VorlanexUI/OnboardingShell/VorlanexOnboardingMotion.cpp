/*
 * Gives the page-change animation its starting offset and its timing curve.
 */
#include "VorlanexUI/OnboardingShell/VorlanexOnboardingMotion.hpp"

namespace vorlanex::VorlanexOnboardingMotion {

double insertionOffset(VorlanexOnboardingPager::Direction direction, bool reduceMotion) {
    if (reduceMotion) return 0;
    // Forward starts at +24 and moves left into place; backward starts at -24.
    return direction == VorlanexOnboardingPager::Direction::forward ? pageShift : -pageShift;
}

SoftMotionCurve curve(bool reduceMotion) {
    if (reduceMotion) return SoftEaseInOut{0.15};
    return SoftSpring{0.3, 0.85};
}

}  // namespace vorlanex::VorlanexOnboardingMotion
