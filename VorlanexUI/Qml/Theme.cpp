/*
 * Hands the shared store's theme to QML, working out the id and colours on each read instead of
 * keeping copies. An applied theme and a change in the environment both end in the same changed
 * signal, which makes bindings read again.
 */
#include "VorlanexUI/Qml/Theme.hpp"

#include "VorlanexUI/Theme/SystemPalette.hpp"
#include "VorlanexUI/Theme/VorlanexThemeStore.hpp"

#include <QQmlEngine>

namespace vorlanex {

Theme::Theme(VorlanexThemeStore& store, QObject* parent) : QObject(parent), m_store(store) {
    connect(&store, &VorlanexThemeStore::applied, this, &Theme::changed);
    connect(&store.environment(), &AppearanceEnvironment::changed, this, &Theme::changed);
}

Theme* Theme::create(QQmlEngine*, QJSEngine*) {
    auto* store = VorlanexThemeStore::shared();
    // m_store is a reference and cannot be empty, so qFatal ends the program here.
    if (!store) qFatal("The theme store is set before the first window");
    return new Theme(*store);
}

AppearanceEnvironment* Theme::environment() const { return &m_store.environment(); }

QString Theme::themeID() const { return QString::fromStdString(m_store.theme().id); }

VorlanexColors Theme::colors() const {
    // The flag is read once, so the system palette and the token colours agree.
    const bool drawnDark = environment()->dark();
    const QPalette system = systemPalette(drawnDark);
    return VorlanexColors::of(
        [&](VorlanexThemeColor::Token token) { return VorlanexThemeColor::current(token, drawnDark, system); });
}

}  // namespace vorlanex
