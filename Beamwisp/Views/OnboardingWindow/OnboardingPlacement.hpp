#pragma once

#include <QPointF>
#include <QRectF>

#include <optional>
#include <vector>

namespace beamwisp {

// A screen as the welcome window's placement sees it: its whole frame and the part that panels
// leave free, in y-down desktop coordinates.
struct OnboardingScreen {
    QRectF frame;
    QRectF available;
};

// Where the welcome window opens: on the screen that holds the status icon's centre (else the
// primary screen, else a 1440 × 900 area at the origin), hanging 8 points below the top of that
// screen's free area under the icon, kept 8 points inside its edges (the right edge wins on an
// area narrower than the window plus both margins); centred, without an arrow, when the icon's
// frame is unknown.
struct OnboardingPlacement {
    static constexpr double windowWidth = 520;
    static constexpr double margin = 8;

    QRectF visible;                  // the free area of the chosen screen
    std::optional<QPointF> topLeft;  // absent: centre the window on `visible`
    std::optional<double> arrowX;    // the icon's centre from the window's left edge

    static OnboardingPlacement place(const std::optional<QRectF>& icon, const std::vector<OnboardingScreen>& screens,
                                     const std::optional<OnboardingScreen>& primary);
};

}  // namespace beamwisp
