#pragma once

#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace vorlanex {

// The application's icon (its window icon) drawn at the item's size, smoothly scaled.
class VorlanexOnboardingAppIcon : public QQuickPaintedItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(OnboardingAppIcon)

public:
    explicit VorlanexOnboardingAppIcon(QQuickItem* parent = nullptr);
    void paint(QPainter* painter) override;
};

}  // namespace vorlanex
