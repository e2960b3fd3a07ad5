#pragma once

#include <QImage>
#include <QPainter>
#include <QRectF>

#include <cstddef>

namespace beamwisp {

// The attention dot on the status icon while a coding agent needs the user: an 8-unit disc in the
// top-right corner with an upright "!" cut out of it and a thin ring of the icon erased around it.
// Only the alpha of what is drawn counts: the status item colours the icon and the dot alike.
namespace AgentAttentionBadge {

inline constexpr double dotSize = 8;
inline constexpr double ringWidth = 1.25;
// More entries than this and the cache starts over before it takes the next one.
inline constexpr std::size_t maxCachedImages = 64;

// Draws the dot for a rectangle in the painter's coordinates (y down).
void drawAttentionDot(QPainter& painter, const QRectF& rect);

// The source with the dot, in device-independent units, keeping its size, device pixel ratio and
// texts. Made once per source image (by QImage::cacheKey) and kept with its source, so a key is not
// reused while its entry lives. Main thread only.
QImage agentAttentionImage(const QImage& source);

std::size_t cachedImages();

}  // namespace AgentAttentionBadge
}  // namespace beamwisp
