/*
 * Sets up the card's window and its see-through backing once, then passes each later change of the
 * view's background on to the backing.
 */
#include "widget/WidgetWindow.hpp"

namespace beamwisp {

WidgetWindow::WidgetWindow(KeepAwakeWidgetView& view, EventLoop& loop)
    : m_seeThrough(m_window, view.background(), loop) {
    m_window.setTitle(QStringLiteral("Beamwisp"));
    m_window.setFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnBottomHint | Qt::Tool);
    m_window.setResizeMode(QQuickView::SizeRootObjectToView);
    m_seeThrough.setShape(roundedShape(QRectF(0, 0, side, side), radius));
    QObject::connect(&view, &KeepAwakeWidgetView::changed, &m_window,
                     [this, &view] { m_seeThrough.setSurface(view.background()); });
    // Must precede setSource(), which creates the root object with these properties already in
    // place.
    m_window.setInitialProperties({{QStringLiteral("view"), QVariant::fromValue(&view)}});
    m_window.setSource(QUrl(QStringLiteral("qrc:/qt/qml/BeamwispWidget/KeepAwakeWidget.qml")));
    m_window.resize(side, side);
}

}  // namespace beamwisp
