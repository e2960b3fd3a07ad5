#pragma once

#include "Foundation/UserDefaults.hpp"
#include "VorlanexUI/Appearance/AppearanceEnvironment.hpp"
#include "VorlanexUI/Theme/VorlanexTheme.hpp"

#include <QObject>
#include <QString>

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace vorlanex {

enum class VorlanexAppearanceMode { system, light, dark };
inline constexpr std::array<VorlanexAppearanceMode, 3> allAppearanceModes{
    VorlanexAppearanceMode::system, VorlanexAppearanceMode::light, VorlanexAppearanceMode::dark};
std::string_view rawValue(VorlanexAppearanceMode mode);
// "System", "Light", "Dark".
std::string_view title(VorlanexAppearanceMode mode);

// The theme and the appearance the user chose, kept in user defaults. It publishes the theme to
// ThemeCache and keeps the environment that views draw in: the desktop's, with light or dark
// forced by a fixed theme or by the chosen mode. A theme id that names no theme stays stored as
// it was and draws as "system". Main thread.
class VorlanexThemeStore : public QObject {
    Q_OBJECT

public:
    static constexpr const char* themeKey = "vorlanex.theme";
    static constexpr const char* appearanceKey = "vorlanex.appearance";

    // Reads both keys and publishes the theme; touches nothing of the application's.
    VorlanexThemeStore(beamwisp::UserDefaults& defaults, const AppearanceEnvironment& desktop,
                       QObject* parent = nullptr);

    // The program's store, which it sets at start-up; nothing before.
    static VorlanexThemeStore* shared();
    static void setShared(VorlanexThemeStore* store);
    // Whether the program's windows take the store's theme.
    static bool adoptedByApp;

    const std::string& themeID() const { return m_themeID; }
    VorlanexAppearanceMode mode() const { return m_mode; }
    // Equal values change, write and apply nothing.
    void setThemeID(const std::string& id);
    void setMode(VorlanexAppearanceMode mode);

    const VorlanexTheme& theme() const { return VorlanexTheme::named(m_themeID); }
    // Dark (true) for a dark-only theme, light for a light-only one, else by the mode; nothing
    // for the system mode.
    std::optional<bool> forcedAppearance() const;
    // The environment the program's views draw in.
    AppearanceEnvironment& environment() { return m_environment; }

    // Publishes the theme, forces the appearance, and when the application object exists gives
    // it the palette of that appearance and repaints its windows.
    void apply();

Q_SIGNALS:
    void themeIDChanged();
    void modeChanged();
    // After each apply(), once the windows are asked to repaint.
    void applied();

private:
    void applyPalette();

    beamwisp::UserDefaults& m_defaults;
    std::string m_themeID;
    VorlanexAppearanceMode m_mode;
    AppearanceEnvironment m_environment;
};

}  // namespace vorlanex
