/*
 * Turns response and damping fraction into per-step factors: 0.5 and 1 give about 2.53 and 0.40.
 */
#include "VorlanexUI/Flat/VorlanexMotion.hpp"

#include <numbers>

namespace vorlanex {

double VorlanexSpring::spring() const {
    const double angular = 2 * std::numbers::pi / response;
    return angular * angular * step;
}

double VorlanexSpring::damping() const { return 4 * std::numbers::pi * dampingFraction / response * step; }

}  // namespace vorlanex
