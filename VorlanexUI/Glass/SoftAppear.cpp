/*
 * Gives the opacity and scale at each end of an entrance or removal; a default-made look is the
 * resting state, where insertion ends and removal starts.
 */
#include "VorlanexUI/Glass/SoftAppear.hpp"

#include "VorlanexUI/Glass/SoftGlassRecipes.hpp"
#include "VorlanexUI/Glass/SoftGlassTokens.hpp"

namespace vorlanex {

SoftAppearLook SoftGlass::appearLook(bool shown, bool reduceMotion) {
    if (shown) return {};
    return {0, appearScale(reduceMotion)};
}

SoftAppearTransition SoftGlass::appearTransition(bool removal, bool reduceMotion) {
    if (!removal) return {appearLook(false, reduceMotion), {}};
    return {{}, {0, reduceMotion ? 1 : Motion::dismissScale}};
}

}  // namespace vorlanex
