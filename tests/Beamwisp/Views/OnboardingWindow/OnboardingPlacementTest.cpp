#include "Beamwisp/Views/OnboardingWindow/OnboardingPlacement.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace beamwisp {
namespace {

// A 1440 × 900 screen at the origin whose top panel takes 32.
const OnboardingScreen kLaptop{QRectF(0, 0, 1440, 900), QRectF(0, 32, 1440, 868)};
// A second screen to the laptop's right, its panel at the bottom.
const OnboardingScreen kMonitor{QRectF(1440, 0, 1920, 1080), QRectF(1440, 0, 1920, 1040)};
// A screen narrower than the window and its two margins.
const OnboardingScreen kNarrow{QRectF(0, 0, 530, 700), QRectF(0, 0, 530, 700)};

// An icon 24 wide in the top panel, centred at `midX`.
QRectF iconAt(double midX, double midY = 16) { return QRectF(midX - 12, midY - 11, 24, 22); }

struct OnboardingPlacementCase {
    const char* name;
    std::optional<QRectF> icon;
    std::vector<OnboardingScreen> screens;
    std::optional<OnboardingScreen> primary;
    QRectF visible;
    std::optional<QPointF> topLeft;
    std::optional<double> arrowX;
};

TEST(OnboardingPlacementTest, HangsUnderTheIconWithinTheScreenThatHoldsIt) {
    const std::vector<OnboardingScreen> one{kLaptop};
    const std::vector<OnboardingScreen> two{kLaptop, kMonitor};
    const OnboardingPlacementCase cases[] = {
        {"centred under the icon", iconAt(700), one, kLaptop, kLaptop.available, QPointF(440, 40), 260},
        // At the left margin exactly still counts as reaching it.
        {"left margin reached exactly", iconAt(268), one, kLaptop, kLaptop.available, QPointF(8, 40), 260},
        {"near the left edge", iconAt(20), one, kLaptop, kLaptop.available, QPointF(8, 40), 12},
        {"near the right edge", iconAt(1430), one, kLaptop, kLaptop.available, QPointF(912, 40), 518},
        // Narrower than 536: the right margin wins over the left one.
        {"narrow screen", iconAt(265), {kNarrow}, kNarrow, kNarrow.available, QPointF(2, 8), 263},
        {"icon on the second screen", iconAt(3000), two, kLaptop, kMonitor.available, QPointF(2740, 8), 260},
        // The seam belongs to the screen on its right.
        {"icon centred on the seam", QRectF(1428, 5, 24, 22), two, kLaptop, kMonitor.available, QPointF(1448, 8), -8},
        {"icon on no screen: the primary one", iconAt(5000), two, kLaptop, kLaptop.available, QPointF(912, 40), 4088},
        {"no icon: centred, no arrow", std::nullopt, two, kMonitor, kMonitor.available, std::nullopt, std::nullopt},
        {"no screen at all", iconAt(700), {}, std::nullopt, QRectF(0, 0, 1440, 900), QPointF(440, 8), 260},
        {"no screen and no icon", std::nullopt, {}, std::nullopt, QRectF(0, 0, 1440, 900), std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto placement = OnboardingPlacement::place(c.icon, c.screens, c.primary);
        EXPECT_EQ(placement.visible, c.visible);
        EXPECT_EQ(placement.topLeft, c.topLeft);
        EXPECT_EQ(placement.arrowX, c.arrowX);
    }
}

}  // namespace
}  // namespace beamwisp
