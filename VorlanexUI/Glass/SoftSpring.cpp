/*
 * Evaluates a damped spring in closed form, so each moment can be asked for on its own and no
 * state is kept between calls. Damping below 1 swings past the target; 1 and above share the
 * critically damped formula.
 */
#include "VorlanexUI/Glass/SoftSpring.hpp"

#include <cmath>
#include <numbers>

namespace vorlanex {
namespace {

// Radians per second: a response of 0.5 gives about 12.57. The response must not be 0, as it is
// the divisor.
double angular(const SoftSpring& spring) { return 2 * std::numbers::pi / spring.response; }

}  // namespace

double SoftSpring::envelope(double t) const {
    const double omega = angular(*this);
    if (dampingFraction < 1) return std::exp(-dampingFraction * omega * t);
    return (omega * t + 1) * std::exp(-omega * t);
}

double SoftSpring::settleDuration() const {
    constexpr double limit = 3;
    constexpr double rest = 0.002;
    constexpr double step = 0.01;
    // The default spring (0.5, 1) starts at 0.5 and stops at about 0.68. A response of 3 or more
    // is returned unchanged.
    double t = response;
    while (t < limit && envelope(t) > rest) t += step;
    return t;
}

// The step response of x'' + 2ζωx' + ω²(x − 1) = 0 from rest at 0. Over-damped springs are
// drawn as critically damped ones, as their envelope is.
double SoftSpring::position(double t) const {
    const double omega = angular(*this);
    const double zeta = dampingFraction;
    if (zeta < 1) {
        // Only reached with zeta below 1; at 1 this would be 0 and the division below would fail.
        const double damped = omega * std::sqrt(1 - zeta * zeta);
        return 1 - std::exp(-zeta * omega * t) * (std::cos(damped * t) + zeta * omega / damped * std::sin(damped * t));
    }
    return 1 - (1 + omega * t) * std::exp(-omega * t);
}

double SoftSpring::velocity(double t) const {
    const double omega = angular(*this);
    const double zeta = dampingFraction;
    if (zeta < 1) {
        const double damped = omega * std::sqrt(1 - zeta * zeta);
        // The derivative of position(), in which the cosine terms cancel and leave only the sine.
        return std::exp(-zeta * omega * t) * omega * omega / damped * std::sin(damped * t);
    }
    return omega * omega * t * std::exp(-omega * t);
}

}  // namespace vorlanex
