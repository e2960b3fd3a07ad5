#pragma once

#include <QSize>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <string_view>

class QQmlEngine;
class QQuickItem;
class QQuickWindow;

namespace beamwisp {

class Logger;

// How a window that shows one view of the program's QML module is framed.
struct ViewWindowFrame {
    QString title;
    Qt::WindowFlags flags;
    QSize minimumSize{};  // empty: none
    QSize size{};         // empty: the view's own (implicit) size
    // Its content never changes size: the window keeps `size` and asks the window manager for no
    // resizing and no maximize button.
    bool fixedSize = false;
};

// Puts the view `file` (under "qrc:/qt/qml/"), made with `properties`, into `window`, framed by
// `frame` and centred on its screen's available area; the view fills the window as it resizes,
// and `hidden`, when given, is called each time the window hides (closed from its title bar or by
// the program). Returns the view, owned by the window; nullptr when the file does not load, logged
// to `log` with `failure`, whose "{}" takes the reason.
QQuickItem* fillViewWindow(QQuickWindow& window, QQmlEngine& engine, const QString& file, const QVariantMap& properties,
                           const ViewWindowFrame& frame, const Logger& log, std::string_view failure,
                           std::function<void()> hidden = {});

// Fixed windows: a title and a close button only, a dialog to the window manager.
inline constexpr Qt::WindowFlags fixedWindowFlags = Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;

}  // namespace beamwisp
