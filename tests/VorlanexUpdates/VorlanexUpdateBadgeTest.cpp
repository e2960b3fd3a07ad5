#include "VorlanexUpdates/Views/VorlanexUpdateBadge.hpp"

#include <gtest/gtest.h>

namespace vorlanex {
namespace {

QImage opaque(int width, int height, double ratio = 1) {
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    image.setDevicePixelRatio(ratio);
    return image;
}

struct DotCase {
    const char* name;
    double height;
    double diameter;
};

TEST(VorlanexUpdateBadgeTest, TheDotFollowsTheHeightWithinFiveToSix) {
    const DotCase cases[] = {
        {"12 stays at the floor", 12, 5}, {"14 rounds down", 14, 5},      {"16 rounds up", 16, 6},
        {"18 rounds down", 18, 6},        {"22 stays at the cap", 22, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(VorlanexUpdateBadge::diameter(c.height), c.diameter);
    }
}

// Row by row, the width of the dot's opaque run at the right edge, in pixels.
int dotWidth(const QImage& image, int row) {
    int width = 0;
    for (int x = image.width() - 1; x >= 0 && qAlpha(image.pixel(x, row)) > 128; --x) ++width;
    return width;
}

TEST(VorlanexUpdateBadgeTest, TheDotSitsTopRightInsideATransparentRing) {
    for (const int height : {12, 14, 16, 18, 22}) {
        SCOPED_TRACE(height);
        const QImage badged = VorlanexUpdateBadge::badged(opaque(30, height));
        const int d = static_cast<int>(VorlanexUpdateBadge::diameter(height));
        const int middle = d / 2;
        EXPECT_EQ(dotWidth(badged, middle), d);
        // The pixel column just left of the dot is inside the ring; two further left is the icon.
        EXPECT_EQ(qAlpha(badged.pixel(30 - d - 1, middle)), 0);
        EXPECT_EQ(qAlpha(badged.pixel(30 - d - 3, middle)), 255);
        // Below the dot, the ring; further down, the icon.
        EXPECT_EQ(qAlpha(badged.pixel(30 - middle - 1, d)), 0);
        EXPECT_EQ(qAlpha(badged.pixel(30 - middle - 1, d + 2)), 255);
        // The dot itself is drawn, not the icon under it: black.
        EXPECT_EQ(qRed(badged.pixel(30 - middle - 1, middle)), 0);
    }
}

TEST(VorlanexUpdateBadgeTest, KeepsTheSizeRatioAndDescription) {
    QImage icon = opaque(44, 36, 2);
    icon.setText(QStringLiteral("Description"), QStringLiteral("Beamwisp, sleep allowed"));
    const QImage badged = VorlanexUpdateBadge::badged(icon);
    EXPECT_EQ(badged.size(), icon.size());
    EXPECT_EQ(badged.devicePixelRatio(), 2);
    EXPECT_EQ(badged.text(QStringLiteral("Description")), "Beamwisp, sleep allowed");
    // 18 units high: a dot of 6 units, 12 pixels at twice the density.
    EXPECT_EQ(dotWidth(badged, 6), 12);
    // The source is left as it was.
    EXPECT_EQ(qAlpha(icon.pixel(40, 2)), 255);
    EXPECT_EQ(qRed(icon.pixel(40, 2)), 255);
}

}  // namespace
}  // namespace vorlanex
