/*
 * Turns a colour token into a QColor through one table that ties it to its name, its palette field
 * and its system role. A lookup first picks a palette, from the cached theme or from a theme id,
 * then reads the token's field, and falls back to the system or to the caller's colour when the
 * field is empty.
 */
#include "VorlanexUI/Theme/VorlanexThemeColor.hpp"

#include "VorlanexUI/Theme/SystemPalette.hpp"
#include "VorlanexUI/Theme/ThemeCache.hpp"

namespace vorlanex {

// Shifts and masks take one byte per channel: 0x5B5B66 gives 91, 91, 102.
QColor hexColor(HexColor value, double opacity) {
    QColor result = QColor::fromRgb((value >> 16) & 0xff, (value >> 8) & 0xff, value & 0xff);
    result.setAlphaF(static_cast<float>(opacity));
    return result;
}

namespace VorlanexThemeColor {
namespace {

// The pointer to member lets one piece of code read whichever palette field a token uses.
struct Row {
    Token token;
    std::string_view name;
    std::optional<HexColor> VorlanexPalette::*field;
    std::optional<SystemRole> system;
};

constexpr QPalette::ColorGroup active = QPalette::Active;
// Rows must keep the order of the Token enumerators, since row() indexes by the token's number
// without a check.
const std::array<Row, 9> rows{{
    {Token::background, "background", &VorlanexPalette::background, SystemRole{active, QPalette::Window}},
    {Token::sidebar, "sidebar", &VorlanexPalette::sidebar, SystemRole{active, QPalette::AlternateBase}},
    {Token::surface, "surface", &VorlanexPalette::surface, SystemRole{active, QPalette::Base}},
    {Token::elevated, "elevated", &VorlanexPalette::elevated, SystemRole{active, QPalette::Base}},
    {Token::text, "text", &VorlanexPalette::text, SystemRole{active, QPalette::WindowText}},
    {Token::textSecondary, "textSecondary", &VorlanexPalette::textSecondary,
     SystemRole{active, QPalette::PlaceholderText}},
    {Token::textTertiary, "textTertiary", &VorlanexPalette::textTertiary,
     SystemRole{QPalette::Disabled, QPalette::WindowText}},
    {Token::separator, "separator", &VorlanexPalette::text, SystemRole{active, QPalette::Mid}},
    {Token::accent, "accent", &VorlanexPalette::accent, std::nullopt},
}};

const Row& row(Token token) { return rows[static_cast<std::size_t>(token)]; }

}  // namespace

std::string_view rawValue(Token token) { return row(token).name; }

std::optional<Token> token(std::string_view text) {
    for (const auto& r : rows)
        if (r.name == text) return r.token;
    return std::nullopt;
}

std::optional<SystemRole> systemRole(Token token) { return row(token).system; }

QColor systemColor(Token token, const QPalette& system, bool dark) {
    const auto role = systemRole(token);
    return role ? system.color(role->group, role->role) : systemAccent(dark);
}

std::optional<QColor> paletteColor(const VorlanexPalette& palette, Token token) {
    const auto& value = palette.*(row(token).field);
    if (!value) return std::nullopt;
    // The separator shares the text field, so only its alpha tells the two apart: graphite's light
    // separator is 0x1D1D1F at 0.1.
    return hexColor(*value, token == Token::separator ? palette.separatorOpacity : 1);
}

QColor color(const VorlanexPalette& palette, Token token, const QPalette& system) {
    // The accent fallback follows the chosen palette's isDark, not the appearance asked for: a
    // dark-only theme drawn in the light still gets the dark accent. The fallback is computed even
    // when the palette has a colour.
    return paletteColor(palette, token).value_or(systemColor(token, system, palette.isDark));
}

QColor current(Token token, bool dark, const QPalette& system) {
    // The theme copy is a temporary that lives to the end of this statement; the palette reference
    // into it must not be kept longer.
    return color(ThemeCache::current().palette(dark), token, system);
}

QColor current(Token token, bool dark, const QColor& fallback) {
    return paletteColor(ThemeCache::current().palette(dark), token).value_or(fallback);
}

QColor resolve(Token token, const std::string& themeID, bool dark, const QPalette& system) {
    return color(VorlanexTheme::named(themeID).palette(dark), token, system);
}

QColor resolve(Token token, const std::string& themeID, bool dark, const QColor& fallback) {
    return paletteColor(VorlanexTheme::named(themeID).palette(dark), token).value_or(fallback);
}

}  // namespace VorlanexThemeColor
}  // namespace vorlanex
