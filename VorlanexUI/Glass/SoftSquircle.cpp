/*
 * Builds a rounded rectangle from four lines and four cubics. The radius is first limited to what
 * the size allows, cornerReach() and cornerControl() turn it into two distances, and svgPath()
 * applies those same two at every corner.
 */
#include "VorlanexUI/Glass/SoftSquircle.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace vorlanex {
namespace {

constexpr double reachPerRadius = 1.528;
// A circular corner's midpoint lies 1 − 1/√2 of the radius from each edge; the cubic's midpoint
// is (reach + 3 × control) / 8 from each edge.
const double circleMidpoint = 1 - 1 / std::sqrt(2.0);

// At most half the shorter side. The inner max keeps the upper bound from going below 0 for a
// negative size, which std::clamp does not allow.
double effectiveRadius(const SoftSquircle& shape) {
    return std::clamp(shape.radius, 0.0, std::max(0.0, std::min(shape.width, shape.height) / 2));
}

void append(std::string& path, double value) {
    char buffer[32];
    // Thousandths of a point are finer than any device pixel.
    const double rounded = std::round(value * 1000) / 1000;
    // Comparing with 0 also catches negative zero, which would otherwise be written as "-0".
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, rounded == 0 ? 0.0 : rounded).ptr;
    path.append(buffer, end);
}

}  // namespace

// Both opposite edges move, hence twice the amount: 100 × 40 with radius 10, inset by 2, becomes
// 96 × 36 with radius 8. The shape holds no position, so the caller shifts the origin by the
// amount to keep it centred.
SoftSquircle SoftSquircle::inset(double amount) const {
    return {std::max(0.0, width - 2 * amount), std::max(0.0, height - 2 * amount), std::max(0.0, radius - amount)};
}

double SoftSquircle::cornerReach() const {
    return std::min(effectiveRadius(*this) * reachPerRadius, std::max(0.0, std::min(width, height) / 2));
}

// Solves the midpoint formula for the control distance. At 100 × 40, radius 10 reaches 15.28 with
// control about 2.72; radius 20 is cut to a reach of 20, with control about 8.95.
double SoftSquircle::cornerControl() const {
    return std::max(0.0, (8 * circleMidpoint * effectiveRadius(*this) - cornerReach()) / 3);
}

std::string SoftSquircle::svgPath(double originX, double originY) const {
    const double reach = cornerReach();
    const double control = cornerControl();
    const double left = originX;
    const double top = originY;
    const double right = originX + width;
    const double bottom = originY + height;
    std::string path;
    const auto command = [&path](char letter, std::initializer_list<double> values) {
        path.push_back(letter);
        for (double value : values) {
            path.push_back(' ');
            append(path, value);
        }
        path.push_back(' ');
    };
    // Runs clockwise from the left end of the top edge. The reach never exceeds half the shorter
    // side, so no straight line doubles back.
    command('M', {left + reach, top});
    command('L', {right - reach, top});
    command('C', {right - control, top, right, top + control, right, top + reach});
    command('L', {right, bottom - reach});
    command('C', {right, bottom - control, right - control, bottom, right - reach, bottom});
    command('L', {left + reach, bottom});
    command('C', {left + control, bottom, left, bottom - control, left, bottom - reach});
    command('L', {left, top + reach});
    command('C', {left, top + control, left + control, top, left + reach, top});
    path.push_back('Z');
    return path;
}

}  // namespace vorlanex
