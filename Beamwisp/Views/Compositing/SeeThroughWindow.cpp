#include "Beamwisp/Views/Compositing/SeeThroughWindow.hpp"

#include "Linux/Desktop/CompositorWatch.hpp"

#include <QGuiApplication>
#include <QPainterPath>
#include <QQuickWindow>
#include <QSurfaceFormat>

#include <cstdlib>

namespace beamwisp {

QRegion roundedShape(const QRectF& rect, double radius) {
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    return QRegion(path.toFillPolygon().toPolygon());
}

SeeThroughWindow::SeeThroughWindow(QQuickWindow& window, QColor surface, EventLoop& loop)
    : m_window(window),
      m_surface(surface) {
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        const char* display = std::getenv("DISPLAY");
        m_watch =
            CompositorWatch::open(loop, display ? display : "", [this] { setComposited(m_watch->compositing()); });
        // No answer about a compositing manager: opaque, which shows no black either way.
        m_composited = m_watch && m_watch->compositing();
    }
    apply();
}

SeeThroughWindow::~SeeThroughWindow() = default;

void SeeThroughWindow::setShape(const QRegion& shape) {
    m_shape = shape;
    if (!m_composited) m_window.setMask(m_shape);
}

void SeeThroughWindow::setSurface(QColor surface) {
    m_surface = surface;
    if (!m_composited) m_window.setColor(m_surface);
}

void SeeThroughWindow::setComposited(bool composited) {
    if (composited == m_composited) return;
    m_composited = composited;
    // A native window keeps the visual it was made with: make it again with the new format. Its
    // graphics context was made for the old visual and cannot draw on the new one: it goes too.
    const bool shown = m_window.isVisible();
    if (m_window.handle()) {
        const bool graphics = m_window.isPersistentGraphics();
        const bool sceneGraph = m_window.isPersistentSceneGraph();
        m_window.setPersistentGraphics(false);
        m_window.setPersistentSceneGraph(false);
        m_window.hide();
        m_window.releaseResources();
        m_window.destroy();
        m_window.setPersistentGraphics(graphics);
        m_window.setPersistentSceneGraph(sceneGraph);
    }
    apply();
    if (shown) m_window.show();
}

void SeeThroughWindow::apply() {
    QSurfaceFormat format = m_window.format();
    format.setAlphaBufferSize(m_composited ? 8 : 0);
    m_window.setFormat(format);
    m_window.setColor(m_composited ? QColor(Qt::transparent) : m_surface);
    m_window.setMask(m_composited ? QRegion() : m_shape);
}

}  // namespace beamwisp
