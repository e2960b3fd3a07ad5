#pragma once

#include "VorlanexUI/Theme/VorlanexThemeColor.hpp"

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace vorlanex {

// The nine token colours of one theme in one appearance, for QML ("Theme.colors.text").
class VorlanexColors {
    Q_GADGET
    QML_ANONYMOUS
    Q_PROPERTY(QColor background MEMBER background CONSTANT)
    Q_PROPERTY(QColor sidebar MEMBER sidebar CONSTANT)
    Q_PROPERTY(QColor surface MEMBER surface CONSTANT)
    Q_PROPERTY(QColor elevated MEMBER elevated CONSTANT)
    Q_PROPERTY(QColor text MEMBER text CONSTANT)
    Q_PROPERTY(QColor textSecondary MEMBER textSecondary CONSTANT)
    Q_PROPERTY(QColor textTertiary MEMBER textTertiary CONSTANT)
    Q_PROPERTY(QColor separator MEMBER separator CONSTANT)
    Q_PROPERTY(QColor accent MEMBER accent CONSTANT)

public:
    static VorlanexColors of(const std::function<QColor(VorlanexThemeColor::Token)>& color);
    friend bool operator==(const VorlanexColors&, const VorlanexColors&) = default;

    QColor background, sidebar, surface, elevated, text, textSecondary, textTertiary, separator, accent;
};

}  // namespace vorlanex
