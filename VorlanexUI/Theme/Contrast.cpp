/*
 * Measures how well a colour stands out from its grounds by the WCAG contrast ratio, and shifts it
 * toward a target until it does so enough. reaching() tests candidates with lowest(), which takes
 * the worst ratio() over the grounds. ratio() flattens a translucent colour onto the ground first,
 * because luminance() ignores alpha.
 */
#include "VorlanexUI/Theme/Contrast.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vorlanex::Contrast {
namespace {

double linear(double component) {
    return component <= 0.04045 ? component / 12.92 : std::pow((component + 0.055) / 1.055, 2.4);
}

// Opaque, in whole 8-bit steps, as a text item keeps its colour.
QColor mixed(const QColor& from, const QColor& to, double amount) {
    const auto mix = [amount](int a, int b) { return static_cast<int>(std::lround(a + (b - a) * amount)); };
    return QColor::fromRgb(mix(from.red(), to.red()), mix(from.green(), to.green()), mix(from.blue(), to.blue()));
}

constexpr int mixingSteps = 64;

}  // namespace

double luminance(const QColor& colour) {
    const QColor rgb = colour.toRgb();
    return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF()) + 0.0722 * linear(rgb.blueF());
}

QColor over(const QColor& colour, const QColor& ground) {
    const QColor rgb = colour.toRgb();
    return mixed(ground.toRgb(), rgb, rgb.alphaF());
}

// Runs from 1 for equal colours to 21: white on black is 1.05 / 0.05.
double ratio(const QColor& colour, const QColor& ground) {
    const double a = luminance(over(colour, ground)), b = luminance(ground);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// Without grounds the result is infinity, so reaching() returns its colour unchanged.
double lowest(const QColor& colour, std::initializer_list<QColor> grounds) {
    double result = std::numeric_limits<double>::infinity();
    for (const QColor& ground : grounds) result = std::min(result, ratio(colour, ground));
    return result;
}

QColor reaching(const QColor& colour, const QColor& target, std::initializer_list<QColor> grounds, double minimum) {
    for (int step = 0; step < mixingSteps; ++step) {
        // Step 0 keeps the colour's alpha; mixed candidates are opaque.
        const QColor candidate = step == 0 ? colour : mixed(colour, target, double(step) / mixingSteps);
        if (lowest(candidate, grounds) >= minimum) return candidate;
    }
    return target;
}

}  // namespace vorlanex::Contrast
