#pragma once

#include "BeamwispKit/MenuBar/MenuBarIconState.hpp"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QSizeF>
#include <QTransform>

#include <string>

namespace beamwisp {

// The colour of the panel the icon sits on. Panels show no template images, so the icon is drawn
// in the colour that reads on the panel: black on a light one, white on a dark one.
enum class PanelTone { light, dark };

// The status icon, drawn in code for each of its states and wing spreads.
namespace MenuBarIcon {

// The icon's units: 22 wide, 18 high.
inline constexpr double designWidth = 22;
inline constexpr double designHeight = 18;
// The spreads of the wing animation: it starts half closed and comes to rest open.
inline constexpr double restingSpread = 1.0;
inline constexpr double foldedSpread = 0.55;

// The state's name, "-" and the spread as the shortest decimal that reads back the same, with
// ".0" on a whole number: "awake-1.0", "automatic-0.55".
std::string cacheKey(MenuBarIconState state, double spread);

QColor colour(PanelTone tone);

// Icon units (y up) at `scale` onto an area of `size` (y down), the icon centred in it.
QTransform centredIn(QSizeF size, double scale);
// The largest scale at which the icon fits in `size`.
double fittingScale(QSizeF size);

// Draws into a painter whose transform maps icon units (y up) onto the target, with the pen and
// brush colour already chosen.
void draw(QPainter& painter, MenuBarIconState state, double spread, const QColor& colour);

// A square image `side` pixels wide with the icon centred in it, as large as fits. Transparent
// but for the icon.
QImage render(MenuBarIconState state, double spread, PanelTone tone, int side);

// render(), made once per state, spread, tone and size for the life of the process: the wing
// animation draws each of its frames only once. Its device pixel ratio makes it designWidth
// device-independent units wide, the units the badges are drawn in. Main thread only.
const QImage& image(MenuBarIconState state, double spread, PanelTone tone, int side);

}  // namespace MenuBarIcon
}  // namespace beamwisp
