#pragma once

#include <QByteArray>
#include <QImage>
#include <QUrl>

namespace beamwisp {

// The program's own icon, for launchers and the desktop entry: the awake status icon, drawn from
// the same geometry in white on a rounded indigo square.
namespace AppIcon {

// The pixel sizes desktops ask the hicolor theme for, besides the scalable one.
inline constexpr int pixelSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

// A square image `side` pixels wide.
QImage image(int side);
// The same drawing as an SVG document of 256 x 256 units.
QByteArray svg();
// The image `side` pixels wide as a "data:" address of a PNG, which QML's Image draws: the icon
// that the About view shows.
QUrl url(int side);

}  // namespace AppIcon
}  // namespace beamwisp
