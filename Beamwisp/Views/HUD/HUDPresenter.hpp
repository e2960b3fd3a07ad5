#pragma once

#include "Beamwisp/Services/Automation/HUDPresenting.hpp"
#include "Beamwisp/Services/Loop/WallClock.hpp"

#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace beamwisp {

struct HUDContent {
    std::string symbol;  // empty: the wisp mark
    std::string title;
    std::string detail;  // empty: none
    // What a screen reader says: the title, then ", " and the detail when there is one.
    std::string announcement() const { return detail.empty() ? title : title + ", " + detail; }
    friend bool operator==(const HUDContent&, const HUDContent&) = default;
};

// Where the display is drawn: a window of its own, or a notification where windows cannot be
// placed. Main thread.
class HUDSurface {
public:
    virtual ~HUDSurface() = default;
    // Shows the content in place of what was shown, fading in from nothing (a fade running
    // meanwhile stops), and announces it.
    virtual void show(const HUDContent& content, std::optional<HUDAnchor> near) = 0;
    // Starts fading out; `faded` runs once the display can no longer be seen.
    virtual void fadeOut(std::function<void()> faded) = 0;
    virtual void hide() = 0;
};

// The one heads-up display of the program. Each show replaces what is shown and counts its own
// duration; the fade-out of an earlier show never hides a later one.
class HUDPresenter final : public HUDPresenting {
public:
    // The surface and clock must outlive the presenter.
    HUDPresenter(HUDSurface& surface, WallClock& clock) : m_surface(surface), m_clock(clock) {}

    void show(const std::string& symbol, const std::string& title, const std::string& detail, double duration,
              std::optional<HUDAnchor> near) override;

private:
    void fadeOut(std::uint64_t generation);

    HUDSurface& m_surface;
    WallClock& m_clock;
    std::uint64_t m_generation = 0;
    std::unique_ptr<WallClock::Wake> m_pendingFade;
};

// Where the display's window goes, in screen coordinates with y growing downwards. The window is
// the card with a transparent margin around it.
namespace HUDPlacement {

inline constexpr double marginTop = 24;
inline constexpr double marginLeading = 32;
inline constexpr double marginBottom = 44;
inline constexpr double marginTrailing = 32;
inline constexpr double gapBelowAnchor = 8;
// Without an anchor the card's bottom edge sits this fraction of the visible height above the
// bottom of the screen's visible area.
inline constexpr double heightAboveBottom = 0.22;
// The visible area assumed when there is no screen at all.
inline constexpr QRectF fallbackArea{0, 0, 1440, 900};

// Under an anchor the card hangs centred, its top 8 points below the anchor's bottom; when that
// card would leave `visibleArea`, and without an anchor, it sits low in the middle of the area.
QPointF origin(std::optional<HUDAnchor> near, QSizeF size, std::optional<QRectF> visibleArea);

}  // namespace HUDPlacement

}  // namespace beamwisp
