#include "Beamwisp/Views/StatusItem/AgentAttentionBadge.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace beamwisp {
namespace {

// A square of opaque white, 22 units wide at twice the density.
QImage opaqueIcon() {
    QImage image(44, 44, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    image.setDevicePixelRatio(2);
    image.setText(QStringLiteral("Description"), QStringLiteral("Beamwisp, sleep allowed"));
    return image;
}

int alpha(const QImage& image, int x, int y) { return qAlpha(image.pixel(x, y)); }

TEST(AgentAttentionBadgeTest, TheDotStandsTopRightWithAnUprightMarkCutOut) {
    const QImage badged = AgentAttentionBadge::agentAttentionImage(opaqueIcon());
    EXPECT_EQ(badged.size(), QSize(44, 44));
    EXPECT_EQ(badged.devicePixelRatio(), 2);
    EXPECT_EQ(badged.text(QStringLiteral("Description")), "Beamwisp, sleep allowed");
    // In pixels: the dot covers x 28…44, y 0…16; the ring reaches 2.5 further out.
    EXPECT_EQ(alpha(badged, 30, 8), 255);
    EXPECT_EQ(qRed(badged.pixel(30, 8)), 0);  // the disc is drawn, not the icon under it
    EXPECT_EQ(alpha(badged, 26, 8), 0);       // the ring, left of the dot
    EXPECT_EQ(alpha(badged, 36, 17), 0);      // the ring, below the dot
    EXPECT_EQ(alpha(badged, 24, 8), 255);     // the icon beyond the ring
    EXPECT_EQ(alpha(badged, 36, 20), 255);
    // The mark, top to bottom: the bar, a gap of disc, the point, disc again.
    EXPECT_EQ(alpha(badged, 35, 5), 0);
    EXPECT_EQ(alpha(badged, 35, 8), 0);
    EXPECT_GT(alpha(badged, 35, 10), 128);
    EXPECT_LT(alpha(badged, 35, 11), 128);
    EXPECT_GT(alpha(badged, 35, 14), 128);
}

TEST(AgentAttentionBadgeTest, OneBadgedImagePerSourceImage) {
    const QImage source = opaqueIcon();
    const QImage first = AgentAttentionBadge::agentAttentionImage(source);
    EXPECT_EQ(AgentAttentionBadge::agentAttentionImage(source).cacheKey(), first.cacheKey());
    // Equal pixels in another image are another source.
    EXPECT_NE(AgentAttentionBadge::agentAttentionImage(opaqueIcon()).cacheKey(), first.cacheKey());
}

TEST(AgentAttentionBadgeTest, TheCacheStartsOverPastSixtyFiveEntries) {
    std::vector<QImage> sources;
    // Enough sources to fill the cache to 65, whatever earlier tests left in it.
    while (AgentAttentionBadge::cachedImages() < AgentAttentionBadge::maxCachedImages + 1) {
        sources.push_back(opaqueIcon());
        AgentAttentionBadge::agentAttentionImage(sources.back());
        ASSERT_LE(AgentAttentionBadge::cachedImages(), AgentAttentionBadge::maxCachedImages + 1);
    }
    const QImage kept = sources.back();
    const qint64 keptBadge = AgentAttentionBadge::agentAttentionImage(kept).cacheKey();
    EXPECT_EQ(AgentAttentionBadge::cachedImages(), 65u);
    sources.push_back(opaqueIcon());
    AgentAttentionBadge::agentAttentionImage(sources.back());
    EXPECT_EQ(AgentAttentionBadge::cachedImages(), 1u);
    // Emptied: an earlier source gets a new badged image.
    EXPECT_NE(AgentAttentionBadge::agentAttentionImage(kept).cacheKey(), keptBadge);
}

}  // namespace
}  // namespace beamwisp
