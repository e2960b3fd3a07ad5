#pragma once

#include "VorlanexUI/Glass/SoftGlassRecipes.hpp"
#include "VorlanexUI/OnboardingShell/VorlanexOnboardingPager.hpp"

namespace vorlanex::VorlanexOnboardingMotion {

// How far (points) a new page slides in from.
inline constexpr double pageShift = 24;

// Where an incoming page starts: from the trailing side going forward, the leading side going
// back, in place under reduce motion.
double insertionOffset(VorlanexOnboardingPager::Direction direction, bool reduceMotion);
// A page change: a 0.3 s spring damped to 0.85, or a 0.15 s ease-in-out under reduce motion.
SoftMotionCurve curve(bool reduceMotion);

}  // namespace vorlanex::VorlanexOnboardingMotion
