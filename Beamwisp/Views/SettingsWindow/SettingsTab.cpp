/*
 * Finds a tab by its raw value and keeps the window's height between a floor and the screen's cap.
 */
#include "Beamwisp/Views/SettingsWindow/SettingsTab.hpp"

#include <algorithm>

namespace beamwisp::SettingsTabs {

std::optional<SettingsTab> fromRawValue(std::string_view text) {
    for (const auto& entry : all)
        if (entry.rawValue == text) return entry.tab;
    return std::nullopt;
}

double idealHeight(SettingsTab tab, double maxHeight) {
    // The floor is applied last, so it wins over a smaller cap: General with 300 gives 420.
    return std::max<double>(minimumHeight, std::min<double>(maxHeight, info(tab).idealHeight));
}

double maxHeight(double visibleHeight) { return std::max<double>(visibleHeight - 40, minimumHeight); }

}  // namespace beamwisp::SettingsTabs
