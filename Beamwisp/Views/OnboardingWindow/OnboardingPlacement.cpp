/*
 * Works out the welcome window's position from plain rectangles, without touching a window or a
 * screen object. It first picks the free area to use, then places the window under the icon and
 * keeps it inside that area.
 */
#include "Beamwisp/Views/OnboardingWindow/OnboardingPlacement.hpp"

#include <algorithm>

namespace beamwisp {
namespace {

// Half-open on the far edges, so a point on the seam between two screens belongs to one of them.
bool holds(const QRectF& frame, const QPointF& point) {
    // QRectF::contains would count the far edges too. With screens meeting at x = 1920, that point
    // belongs to the right one only.
    return point.x() >= frame.left() && point.x() < frame.left() + frame.width() && point.y() >= frame.top() &&
           point.y() < frame.top() + frame.height();
}

}  // namespace

OnboardingPlacement OnboardingPlacement::place(const std::optional<QRectF>& icon,
                                               const std::vector<OnboardingScreen>& screens,
                                               const std::optional<OnboardingScreen>& primary) {
    OnboardingPlacement placement;
    placement.visible = primary ? primary->available : QRectF(0, 0, 1440, 900);
    if (icon) {
        const QPointF centre = icon->center();
        const auto holding = std::find_if(screens.begin(), screens.end(),
                                          [&](const OnboardingScreen& s) { return holds(s.frame, centre); });
        if (holding != screens.end()) placement.visible = holding->available;
    }
    if (!icon) return placement;

    const QRectF& visible = placement.visible;
    const double maxX = visible.left() + visible.width();
    double x = icon->center().x() - windowWidth / 2;
    if (x <= visible.left() + margin) x = visible.left() + margin;
    // Applied last, so the right edge wins. In an area from 0 to 1920, an icon centred at 1900
    // asks for 1640 and gets 1392.
    x = std::min(x, maxX - windowWidth - margin);
    placement.topLeft = QPointF(x, visible.top() + margin);
    // Measured from the final x, so the arrow still follows the icon after the window was pushed
    // inwards: 1900 - 1392 = 508.
    placement.arrowX = icon->center().x() - x;
    return placement;
}

}  // namespace beamwisp
