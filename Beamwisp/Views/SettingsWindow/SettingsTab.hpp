#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace beamwisp {

// The tabs of the settings window, in their order; Ctrl with a tab's position (from 1) picks it.
enum class SettingsTab { general, sessions, automation, safety, activity, advanced };

struct SettingsTabInfo {
    SettingsTab tab;
    std::string_view rawValue;
    std::string_view title;
    std::string_view symbol;
    int idealHeight;  // the content's height when the screen leaves room for it
};

namespace SettingsTabs {

inline constexpr std::array<SettingsTabInfo, 6> all{{
    {SettingsTab::general, "general", "General", "gearshape", 722},
    {SettingsTab::sessions, "sessions", "Sessions", "timer", 702},
    {SettingsTab::automation, "automation", "Automation", "wand.and.stars", 702},
    {SettingsTab::safety, "safety", "Safety", "shield.lefthalf.filled", 510},
    {SettingsTab::activity, "activity", "Activity", "chart.bar", 622},
    {SettingsTab::advanced, "advanced", "Advanced", "slider.horizontal.3", 582},
}};

inline constexpr int minimumHeight = 420;

constexpr const SettingsTabInfo& info(SettingsTab tab) { return all[static_cast<std::size_t>(tab)]; }
constexpr int position(SettingsTab tab) { return static_cast<int>(tab); }
std::optional<SettingsTab> fromRawValue(std::string_view text);

// max(420, min(maxHeight, the tab's ideal height)).
double idealHeight(SettingsTab tab, double maxHeight);
// The cap the window sets from its screen: max(visible height − 40, 420).
double maxHeight(double visibleHeight);

}  // namespace SettingsTabs

}  // namespace beamwisp
