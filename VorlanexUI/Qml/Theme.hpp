#pragma once

#include "VorlanexUI/Appearance/AppearanceEnvironment.hpp"
#include "VorlanexUI/Qml/VorlanexColors.hpp"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace vorlanex {

class VorlanexThemeStore;

// The program's theme for QML: the environment its views draw in ("Theme.environment.dark"), the
// chosen theme's id and the current theme's colours (ThemeCache) in that appearance. It follows the shared store, so
// the store must be set before the first window is made. Subtrees that draw otherwise use ThemeScope.
class Theme : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(vorlanex::AppearanceEnvironment* environment READ environment CONSTANT)
    Q_PROPERTY(QString themeID READ themeID NOTIFY changed)
    Q_PROPERTY(vorlanex::VorlanexColors colors READ colors NOTIFY changed)

public:
    explicit Theme(VorlanexThemeStore& store, QObject* parent = nullptr);
    static Theme* create(QQmlEngine*, QJSEngine*);

    AppearanceEnvironment* environment() const;
    QString themeID() const;
    VorlanexColors colors() const;

Q_SIGNALS:
    void changed();

private:
    VorlanexThemeStore& m_store;
};

}  // namespace vorlanex
