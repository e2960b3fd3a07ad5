#include "Beamwisp/Views/Settings/MenuPlacement.hpp"

#include <algorithm>
#include <cmath>

namespace beamwisp {

double MenuPlacement::leadingEdge(double anchor, double width, double submenuWidth, double windowWidth) {
    const double atAnchor = anchor - width;
    // The submenu on the leading side wants the menu at least this far in; on the trailing side,
    // at most this far.
    const double leadingRoom = submenuWidth - overlap;
    const double trailingRoom = windowWidth - width - submenuWidth + overlap;
    if (atAnchor >= leadingRoom || atAnchor <= trailingRoom) return atAnchor;
    double best = atAnchor;
    double moved = -1;
    for (const double candidate : {leadingRoom, trailingRoom}) {
        const bool inside = candidate >= 0 && candidate + width <= windowWidth;
        const double distance = std::abs(candidate - atAnchor);
        if (inside && (moved < 0 || distance < moved)) {
            best = candidate;
            moved = distance;
        }
    }
    return best;
}

}  // namespace beamwisp
