/*
 * Computes scroll offsets for the panel from keys and from the span to reveal, without keeping a
 * position: the view passes its current offset and applies the answer.
 */
#include "Beamwisp/Views/Panel/PanelScroll.hpp"

#include <algorithm>

namespace beamwisp {
namespace {

// Content shorter than the viewport gives an upper bound of 0, which keeps the clamp's bounds in
// order.
double withinScroll(double offset, double viewport, double content) {
    return std::clamp(offset, 0.0, std::max(0.0, content - viewport));
}

}  // namespace

std::optional<double> PanelScroll::forKey(int key, int modifiers, double offset, double viewport, double content) {
    // Arrows on the keypad carry the keypad modifier, so it alone is let through.
    if ((modifiers & ~Qt::KeypadModifier) != Qt::NoModifier || content <= viewport) return std::nullopt;
    // A viewport of 400 pages by 360; one of 60 still moves 40.
    const double page = std::max(lineStep, viewport - lineStep);
    double to = offset;
    switch (key) {
    case Qt::Key_Up: to = offset - lineStep; break;
    case Qt::Key_Down: to = offset + lineStep; break;
    case Qt::Key_PageUp: to = offset - page; break;
    case Qt::Key_PageDown: to = offset + page; break;
    case Qt::Key_Home: to = 0; break;
    // Past the end on purpose; the clamp below brings it to content less viewport.
    case Qt::Key_End: to = content; break;
    default: return std::nullopt;
    }
    return withinScroll(to, viewport, content);
}

double PanelScroll::revealing(double top, double bottom, double offset, double viewport, double content) {
    double to = offset;
    if (bottom > offset + viewport) to = bottom - viewport;
    // Checked last, so the top wins when the span is too tall.
    if (top < to) to = top;
    return withinScroll(to, viewport, content);
}

QVariant PanelScroll::offsetForKey(int key, int modifiers, double offset, double viewport, double content) const {
    const auto to = forKey(key, modifiers, offset, viewport, content);
    // An invalid variant is undefined in QML, which keeps "no move" apart from an offset of 0.
    return to ? QVariant(*to) : QVariant();
}

double PanelScroll::offsetRevealing(double top, double bottom, double offset, double viewport, double content) const {
    return revealing(top, bottom, offset, viewport, content);
}

}  // namespace beamwisp
