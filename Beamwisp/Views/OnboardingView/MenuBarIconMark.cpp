/*
 * Draws the status icon as a Qt Quick item. A setter that changes a value emits one shared signal,
 * the constructor turns that signal into a repaint request, and paint() reads the stored values.
 */
#include "Beamwisp/Views/OnboardingView/MenuBarIconMark.hpp"

#include "Beamwisp/Views/StatusItem/MenuBarIcon.hpp"

#include <QPainter>

namespace beamwisp {

MenuBarIconMark::MenuBarIconMark(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
    connect(this, &MenuBarIconMark::changed, this, [this] { update(); });
}

void MenuBarIconMark::setIconState(const QString& state) {
    if (state == m_state) return;
    m_state = state;
    Q_EMIT changed();
}

void MenuBarIconMark::setSpread(double spread) {
    if (spread == m_spread) return;
    m_spread = spread;
    Q_EMIT changed();
}

void MenuBarIconMark::setColor(const QColor& color) {
    if (color == m_color) return;
    m_color = color;
    Q_EMIT changed();
}

void MenuBarIconMark::paint(QPainter* painter) {
    // A name that matches no state leaves the item blank.
    const auto state = MenuBarIconState::fromRawValue(m_state.toStdString());
    if (!state) return;
    const QSizeF size(width(), height());
    painter->setRenderHint(QPainter::Antialiasing);
    // Passing true combines this with the painter's present transform instead of replacing it.
    painter->setTransform(MenuBarIcon::centredIn(size, MenuBarIcon::fittingScale(size)), true);
    MenuBarIcon::draw(*painter, *state, m_spread, m_color);
}

}  // namespace beamwisp
