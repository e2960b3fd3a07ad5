#pragma once

#include "Linux/Loop/EventLoop.hpp"

#include <QColor>
#include <QRectF>
#include <QRegion>

#include <memory>

class QQuickWindow;

namespace beamwisp {

class CompositorWatch;

// The rectangle with rounded corners as whole pixels, for a window's shape.
QRegion roundedShape(const QRectF& rect, double radius);

// A frameless window with see-through parts (the heads-up display, the widget). Where the desktop
// composites it has an alpha channel and a transparent background. An X11 session without a
// compositing manager would show black wherever such a window is transparent, so there it is
// opaque, cleared to its surface colour and cut to its shape (the X Shape extension, through
// QWindow::setMask). The compositing manager is followed as it comes and goes; a change remakes
// the window's native surface, shown again if it was. Wayland always composites. Main thread.
class SeeThroughWindow {
public:
    // Follows the compositing manager of the X11 display named by DISPLAY through `loop`.
    SeeThroughWindow(QQuickWindow& window, QColor surface, EventLoop& loop);
    ~SeeThroughWindow();
    SeeThroughWindow(const SeeThroughWindow&) = delete;
    SeeThroughWindow& operator=(const SeeThroughWindow&) = delete;

    // The drawn part of the window in its own coordinates, kept while nothing composites.
    void setShape(const QRegion& shape);
    void setSurface(QColor surface);
    bool composited() const { return m_composited; }
    // What the watch tells; tests call it as if a compositing manager came or went.
    void setComposited(bool composited);

private:
    void apply();

    QQuickWindow& m_window;
    QColor m_surface;
    QRegion m_shape;
    std::unique_ptr<CompositorWatch> m_watch;
    bool m_composited = true;
};

}  // namespace beamwisp
