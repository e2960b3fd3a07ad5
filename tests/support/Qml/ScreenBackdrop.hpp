#pragma once

#include <QGuiApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QRasterWindow>
#include <QScreen>

namespace beamwisp::test {

// A plain window in one colour that counts the presses it gets from the X server: what a
// see-through window is seen over.
class ScreenBackdrop final : public QRasterWindow {
public:
    static constexpr QRgb colour = 0xff3f7fbf;
    int presses = 0;

protected:
    void mousePressEvent(QMouseEvent*) override { ++presses; }
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(QRect(QPoint(), size()), QColor(colour)); }
};

// What the X server shows at a point of the screen (no compositor: what is drawn there).
inline QRgb shownAt(QPoint point) {
    return QGuiApplication::primaryScreen()->grabWindow(0, point.x(), point.y(), 1, 1).toImage().pixel(0, 0);
}

}  // namespace beamwisp::test
