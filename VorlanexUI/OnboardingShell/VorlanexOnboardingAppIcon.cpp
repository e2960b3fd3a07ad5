/*
 * Paints the application's window icon across the item's bounds, rounded to whole pixels, and
 * accepts no mouse buttons, so a click goes to whatever lies beneath.
 */
#include "VorlanexUI/OnboardingShell/VorlanexOnboardingAppIcon.hpp"

#include <QGuiApplication>
#include <QIcon>
#include <QPainter>

namespace vorlanex {

VorlanexOnboardingAppIcon::VorlanexOnboardingAppIcon(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
    setAcceptedMouseButtons(Qt::NoButton);
}

void VorlanexOnboardingAppIcon::paint(QPainter* painter) {
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    // Looked up at each paint, not kept.
    QGuiApplication::windowIcon().paint(painter, boundingRect().toRect());
}

}  // namespace vorlanex
