/*
 * The returned function looks up the X11 connection at each call, so it can be made before the
 * application object exists.
 */
#include "Beamwisp/Views/Settings/SystemBeep.hpp"

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

namespace beamwisp {

Beep systemBeep() {
    return [] {
        auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
        if (!application) return;
        auto* x11 = application->nativeInterface<QNativeInterface::QX11Application>();
        if (!x11 || !x11->connection()) return;
        xcb_bell(x11->connection(), 0);
        // xcb buffers requests, so an unflushed bell could sound late.
        xcb_flush(x11->connection());
    };
}

}  // namespace beamwisp
