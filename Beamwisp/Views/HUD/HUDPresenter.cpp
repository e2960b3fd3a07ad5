/*
 * Shows content on the surface, fades it after its duration and hides it once the fade ends. Each
 * show takes a new generation number and drops the earlier wake, so callbacks of an older show
 * cannot hide a newer one. HUDPlacement separately computes where a window goes.
 */
#include "Beamwisp/Views/HUD/HUDPresenter.hpp"

#include "Foundation/Log.hpp"

namespace beamwisp {

void HUDPresenter::show(const std::string& symbol, const std::string& title, const std::string& detail, double duration,
                        std::optional<HUDAnchor> near) {
    const std::uint64_t generation = ++m_generation;
    m_pendingFade.reset();
    const HUDContent content{symbol, title, detail};
    static const Logger log("hud");
    log.debug("Shown: {}", {LogValue::publicText(content.announcement())});
    m_surface.show(content, near);
    m_pendingFade = m_clock.wake(m_clock.now().adding(duration), [this, generation] { fadeOut(generation); });
}

void HUDPresenter::fadeOut(std::uint64_t generation) {
    m_surface.fadeOut([this, generation] {
        // A show that came while this one faded owns the surface now.
        if (generation == m_generation) m_surface.hide();
    });
}

namespace HUDPlacement {
namespace {

QPointF lowInTheMiddle(QSizeF size, const QRectF& area) {
    // The bottom margin is added back because the size includes it. For a window 200 high in a 900
    // high area from 0, y is 900 - 198 + 44 - 200 = 546, which puts the card's bottom at 702.
    return {area.center().x() - size.width() / 2,
            area.bottom() - heightAboveBottom * area.height() + marginBottom - size.height()};
}

}  // namespace

QPointF origin(std::optional<HUDAnchor> near, QSizeF size, std::optional<QRectF> visibleArea) {
    const QRectF area = visibleArea.value_or(fallbackArea);
    if (near) {
        const QRectF anchor(near->x, near->y, near->width, near->height);
        const QPointF under(anchor.center().x() - size.width() / 2, anchor.bottom() + gapBelowAnchor - marginTop);
        // Only the card has to fit; its transparent margin may reach outside the area.
        const QRectF card = QRectF(under, size).adjusted(marginLeading, marginTop, -marginTrailing, -marginBottom);
        if (area.contains(card)) return under;
    }
    return lowInTheMiddle(size, area);
}

}  // namespace HUDPlacement
}  // namespace beamwisp
