#pragma once

#include "Beamwisp/Views/Compositing/SeeThroughWindow.hpp"
#include "widget/KeepAwakeWidgetView.hpp"

#include <QQuickView>

namespace beamwisp {

// The widget's window: one small frameless card of KeepAwakeWidget.qml over `view`, kept below the
// others and out of the task bar. Where nothing composites, the card's own colour stands behind
// its rounded corners and the window is cut to them, so nothing black shows. Main thread.
class WidgetWindow {
public:
    // The card's size and corners, as KeepAwakeWidget.qml draws them.
    static constexpr int side = 170;
    static constexpr double radius = 20;

    // Follows the compositing manager through `loop`; `view` outlives the window.
    WidgetWindow(KeepAwakeWidgetView& view, EventLoop& loop);

    // Whether the card's file loaded.
    bool ready() const { return m_window.status() == QQuickView::Ready; }
    QQuickView& window() { return m_window; }
    SeeThroughWindow& seeThrough() { return m_seeThrough; }

private:
    QQuickView m_window;
    SeeThroughWindow m_seeThrough;
};

}  // namespace beamwisp
