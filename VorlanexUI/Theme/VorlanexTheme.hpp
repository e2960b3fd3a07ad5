#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vorlanex {

// A colour as 0xRRGGBB; the top byte is ignored.
using HexColor = std::uint32_t;

// One appearance's colours of a theme; an absent colour leaves the role to the system.
struct VorlanexPalette {
    bool isDark = false;
    std::optional<HexColor> background;
    std::optional<HexColor> sidebar;
    std::optional<HexColor> surface;
    std::optional<HexColor> elevated;
    std::optional<HexColor> text;  // also the separator's base
    std::optional<HexColor> textSecondary;
    std::optional<HexColor> textTertiary;
    std::optional<HexColor> accent;
    double separatorOpacity = 0.1;

    friend bool operator==(const VorlanexPalette&, const VorlanexPalette&) = default;
};

// A named theme: a light and a dark palette, at least one of them present.
struct VorlanexTheme {
    std::string id;
    std::string name;
    std::optional<VorlanexPalette> light;
    std::optional<VorlanexPalette> dark;

    // Aborts for a theme without palettes: only code builds themes.
    VorlanexTheme(std::string id, std::string name, std::optional<VorlanexPalette> light,
                  std::optional<VorlanexPalette> dark);

    static constexpr const char* defaultID = "system";
    // The built-in themes, in the order the settings show them.
    static const std::vector<VorlanexTheme>& catalog();
    // The catalogue theme with exactly this id (case-sensitive), else the "system" theme.
    static const VorlanexTheme& named(const std::string& id);
    static const VorlanexTheme& system() { return catalog().front(); }

    // A light-only or dark-only theme.
    bool isFixedAppearance() const { return !light || !dark; }
    // The palette for the appearance, else the other one.
    const VorlanexPalette& palette(bool dark) const;

    friend bool operator==(const VorlanexTheme&, const VorlanexTheme&) = default;
};

}  // namespace vorlanex
