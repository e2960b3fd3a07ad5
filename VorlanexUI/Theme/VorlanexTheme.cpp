/*
 * Builds the built-in themes once and answers lookups by id and by appearance with references into
 * them. Both lookups end in a fallback: an unknown id gives the first theme, and a missing
 * appearance gives the theme's other palette. The references to catalogue themes stay valid while
 * the program runs, because the list is constant and never rebuilt.
 */
#include "VorlanexUI/Theme/VorlanexTheme.hpp"

#include <cstdlib>

namespace vorlanex {
namespace {

// Each hex value becomes a present optional, so a palette made here leaves no colour to the
// system.
VorlanexPalette colours(bool isDark, HexColor background, HexColor sidebar, HexColor surface, HexColor elevated,
                        HexColor text, HexColor textSecondary, HexColor textTertiary, HexColor accent,
                        double separatorOpacity) {
    return {isDark, background,    sidebar,      surface, elevated,
            text,   textSecondary, textTertiary, accent,  separatorOpacity};
}

// A palette that leaves every colour to the system.
VorlanexPalette systemColours(bool isDark) {
    VorlanexPalette palette;
    palette.isDark = isDark;
    return palette;
}

// "system" must stay first, because system() returns the front entry. A std::nullopt makes a theme
// fixed: "paper" has no dark palette, "midnight" no light one.
std::vector<VorlanexTheme> makeCatalog() {
    return {
        {"system", "Default", systemColours(false), systemColours(true)},
        {"graphite", "Graphite",
         colours(false, 0xF5F5F6, 0xECECEE, 0xFFFFFF, 0xFFFFFF, 0x1D1D1F, 0x5F5F66, 0x8A8A92, 0x5B5B66, 0.1),
         colours(true, 0x1A1A1C, 0x202023, 0x26262A, 0x2E2E33, 0xECECEE, 0xA2A2AA, 0x74747C, 0xA8A8B3, 0.1)},
        {"rose-pine", "Rosé Pine",
         colours(false, 0xFAF4ED, 0xF2E9E1, 0xFFFAF3, 0xFFFFFF, 0x464261, 0x6E6A86, 0x8F8AA3, 0x907AA9, 0.11),
         colours(true, 0x232136, 0x1F1D30, 0x2A273F, 0x393552, 0xE0DEF4, 0xB1ADCA, 0x8682A0, 0xC4A7E7, 0.1)},
        {"paper", "Paper",
         colours(false, 0xFBF8F1, 0xF3EEE2, 0xFFFDF8, 0xFFFFFF, 0x2B2722, 0x6B645A, 0x968E82, 0xB4572E, 0.11),
         std::nullopt},
        {"solarized-light", "Solarized Light",
         colours(false, 0xFDF6E3, 0xEEE8D5, 0xFFFBEF, 0xFFFDF5, 0x073642, 0x566C73, 0x7D8B8C, 0x268BD2, 0.12),
         std::nullopt},
        {"midnight", "Midnight", std::nullopt,
         colours(true, 0x0B0E14, 0x0F131B, 0x141924, 0x1A2030, 0xE2E8F4, 0x9AA5BA, 0x6B768C, 0x7AA2FF, 0.1)},
        {"nord", "Nord", std::nullopt,
         colours(true, 0x2E3440, 0x292E39, 0x343B49, 0x3B4252, 0xECEFF4, 0xB4BCCB, 0x8590A6, 0x88C0D0, 0.1)},
        {"solarized-dark", "Solarized Dark", std::nullopt,
         colours(true, 0x002B36, 0x00252F, 0x073642, 0x0B3F4C, 0xEEE8D5, 0xA3B1B2, 0x7A8D90, 0x2AA198, 0.12)},
    };
}

}  // namespace

VorlanexTheme::VorlanexTheme(std::string id, std::string name, std::optional<VorlanexPalette> light,
                             std::optional<VorlanexPalette> dark)
    : id(std::move(id)),
      name(std::move(name)),
      light(std::move(light)),
      dark(std::move(dark)) {
    // `this->` matters: the plain names mean the parameters, which have already been moved from,
    // not the members.
    if (!this->light && !this->dark) std::abort();
}

const std::vector<VorlanexTheme>& VorlanexTheme::catalog() {
    static const std::vector<VorlanexTheme> themes = makeCatalog();
    return themes;
}

const VorlanexTheme& VorlanexTheme::named(const std::string& id) {
    for (const auto& theme : catalog())
        if (theme.id == id) return theme;
    return system();
}

const VorlanexPalette& VorlanexTheme::palette(bool wantDark) const {
    // Dereferencing the other palette unchecked relies on at least one being present. For "paper",
    // palette(true) finds no dark palette and returns the light one, whose isDark is false.
    if (wantDark) return dark ? *dark : *light;
    return light ? *light : *dark;
}

}  // namespace vorlanex
