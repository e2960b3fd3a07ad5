/*
 * Paints a dot over a copy of an icon image and remembers the result by the source's cache key. A
 * lookup that hits returns the stored copy, while a miss converts, paints and stores. The dot is
 * built in layers by switching the painter between erasing and drawing, so the target needs an
 * alpha channel.
 */
#include "Beamwisp/Views/StatusItem/AgentAttentionBadge.hpp"

#include <QPainterPath>

#include <unordered_map>

namespace beamwisp::AgentAttentionBadge {
namespace {

struct Entry {
    QImage source;  // holds the key's image alive
    QImage badged;
};

std::unordered_map<qint64, Entry>& cache() {
    static std::unordered_map<qint64, Entry> entries;
    return entries;
}

// The "!" inside the dot, measured upwards from the dot's bottom edge: the bar from 3.2 to 6.5,
// the point from 1.3 to 2.6, both 1.3 wide.
constexpr double markWidth = 1.3;
constexpr double barBottom = 3.2, barHeight = 3.3;
constexpr double pointBottom = 1.3;

}  // namespace

void drawAttentionDot(QPainter& painter, const QRectF& rect) {
    const QRectF dot(rect.right() - dotSize, rect.top(), dotSize, dotSize);
    // In a 22-unit-wide image the disc spans x 14 to 22 and y 0 to 8, so the mark starts at x = 18
    // - 0.65 = 17.35, the bar runs from y 1.5 to 4.8 and the point from 5.4 to 6.7.
    const double left = dot.center().x() - markWidth / 2;
    const QRectF bar(left, dot.bottom() - barBottom - barHeight, markWidth, barHeight);
    const QRectF point(left, dot.bottom() - pointBottom - markWidth, markWidth, markWidth);

    const QPainter::CompositionMode previous = painter.compositionMode();
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    // The order matters: the wider ellipse is erased first to leave the ring, the disc goes into
    // that hole, and the mark is then erased out of the disc. Only the composition mode is put
    // back; the painter keeps the black brush and no pen.
    painter.setCompositionMode(QPainter::CompositionMode_Clear);
    painter.drawEllipse(dot.adjusted(-ringWidth, -ringWidth, ringWidth, ringWidth));
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.drawEllipse(dot);
    painter.setCompositionMode(QPainter::CompositionMode_Clear);
    painter.drawRoundedRect(bar, markWidth / 2, markWidth / 2);
    painter.drawEllipse(point);
    painter.setCompositionMode(previous);
}

QImage agentAttentionImage(const QImage& source) {
    auto& entries = cache();
    if (const auto found = entries.find(source.cacheKey()); found != entries.end()) return found->second.badged;
    QImage badged = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // An image already in this format comes back sharing its pixels with the source, so it is
    // separated before the dot is painted.
    badged.detach();
    QPainter painter(&badged);
    painter.setRenderHint(QPainter::Antialiasing);
    drawAttentionDot(painter, QRectF(QPointF(0, 0), badged.deviceIndependentSize()));
    painter.end();
    // The test comes before the insertion, so the map can hold 65 entries; the next miss then
    // empties it and leaves one.
    if (entries.size() > maxCachedImages) entries.clear();
    entries.emplace(source.cacheKey(), Entry{source, badged});
    return badged;
}

std::size_t cachedImages() { return cache().size(); }

}  // namespace beamwisp::AgentAttentionBadge
