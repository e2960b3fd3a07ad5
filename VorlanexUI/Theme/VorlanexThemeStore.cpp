/*
 * Loads the user's theme and mode, and carries each change to the defaults, the theme cache, the
 * drawing environment and the application palette. A setter stores the value and then calls
 * apply(), which does the rest in a fixed order. A change in the environment refreshes the palette
 * alone. Construction publishes the theme but does not run apply(), so the palette and the windows
 * wait for a call to it.
 */
#include "VorlanexUI/Theme/VorlanexThemeStore.hpp"

#include "VorlanexUI/Theme/SystemPalette.hpp"
#include "VorlanexUI/Theme/ThemeCache.hpp"

#include <QGuiApplication>
#include <QWindow>

namespace vorlanex {
namespace {

constexpr std::array<std::string_view, 3> modeNames{"system", "light", "dark"};
constexpr std::array<std::string_view, 3> modeTitles{"System", "Light", "Dark"};

// A missing or unrecognised value counts as the system mode.
VorlanexAppearanceMode storedMode(const beamwisp::UserDefaults& defaults) {
    const auto text = defaults.string(VorlanexThemeStore::appearanceKey);
    if (text == "light") return VorlanexAppearanceMode::light;
    if (text == "dark") return VorlanexAppearanceMode::dark;
    return VorlanexAppearanceMode::system;
}

// Not owned: setShared() only replaces the pointer, and the caller manages the store's lifetime.
VorlanexThemeStore* sharedStore = nullptr;

}  // namespace

std::string_view rawValue(VorlanexAppearanceMode mode) { return modeNames[static_cast<std::size_t>(mode)]; }
std::string_view title(VorlanexAppearanceMode mode) { return modeTitles[static_cast<std::size_t>(mode)]; }

bool VorlanexThemeStore::adoptedByApp = true;

VorlanexThemeStore::VorlanexThemeStore(beamwisp::UserDefaults& defaults, const AppearanceEnvironment& desktop,
                                       QObject* parent)
    : QObject(parent),
      m_defaults(defaults),
      m_themeID(defaults.string(themeKey).value_or(VorlanexTheme::defaultID)),
      m_mode(storedMode(defaults)),
      m_environment(desktop, std::nullopt) {
    ThemeCache::publish(theme());
    // The desktop may turn dark while the system mode is chosen: the palette follows it.
    connect(&m_environment, &AppearanceEnvironment::changed, this, [this] { applyPalette(); });
}

VorlanexThemeStore* VorlanexThemeStore::shared() { return sharedStore; }
void VorlanexThemeStore::setShared(VorlanexThemeStore* store) { sharedStore = store; }

void VorlanexThemeStore::setThemeID(const std::string& id) {
    if (id == m_themeID) return;
    m_themeID = id;
    // Handlers already read the new id here, but the cache and the palette still hold the old
    // theme until apply(); code that needs those should listen to applied().
    Q_EMIT themeIDChanged();
    m_defaults.set(themeKey, m_themeID);
    apply();
}

void VorlanexThemeStore::setMode(VorlanexAppearanceMode mode) {
    if (mode == m_mode) return;
    m_mode = mode;
    Q_EMIT modeChanged();
    m_defaults.set(appearanceKey, std::string(rawValue(m_mode)));
    apply();
}

std::optional<bool> VorlanexThemeStore::forcedAppearance() const {
    const auto& current = theme();
    // A fixed theme outranks the mode: "paper" yields false even when the user chose dark.
    if (!current.light) return true;
    if (!current.dark) return false;
    switch (m_mode) {
    case VorlanexAppearanceMode::system: return std::nullopt;
    case VorlanexAppearanceMode::light: return false;
    case VorlanexAppearanceMode::dark: return true;
    }
    return std::nullopt;
}

void VorlanexThemeStore::apply() {
    ThemeCache::publish(theme());
    // Must precede applyPalette(), which picks the palette from the environment's dark().
    m_environment.forceDark(forcedAppearance());
    applyPalette();
    // The cast gives null both without an application object and for a non-GUI one, so the store
    // also works there.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        for (QWindow* window : QGuiApplication::topLevelWindows()) window->requestUpdate();
    Q_EMIT applied();
}

void VorlanexThemeStore::applyPalette() {
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        QGuiApplication::setPalette(systemPalette(m_environment.dark()));
}

}  // namespace vorlanex
