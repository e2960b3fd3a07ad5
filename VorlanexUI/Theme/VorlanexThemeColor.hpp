#pragma once

#include "VorlanexUI/Theme/VorlanexTheme.hpp"

#include <QColor>
#include <QPalette>

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace vorlanex {

// 0xRRGGBB as an opaque sRGB colour; the top byte is ignored.
QColor hexColor(HexColor value, double opacity = 1);

// Colour roles that resolve to the theme's colour for the appearance being drawn, or to the
// system palette's colour where the theme leaves the role open.
namespace VorlanexThemeColor {

enum class Token { background, sidebar, surface, elevated, text, textSecondary, textTertiary, separator, accent };
inline constexpr std::array<Token, 9> allTokens{Token::background,   Token::sidebar,   Token::surface,
                                                Token::elevated,     Token::text,      Token::textSecondary,
                                                Token::textTertiary, Token::separator, Token::accent};
std::string_view rawValue(Token token);
std::optional<Token> token(std::string_view rawValue);

// Where a token's colour comes from when the theme has none:
//
//   token          palette field                        system palette (group, role)
//   background     background                           Active Window
//   sidebar        sidebar                              Active AlternateBase
//   surface        surface                              Active Base
//   elevated       elevated                             Active Base
//   text           text                                 Active WindowText
//   textSecondary  textSecondary                        Active PlaceholderText
//   textTertiary   textTertiary                         Disabled WindowText
//   separator      text at alpha separatorOpacity       Active Mid
//   accent         accent                               none: systemAccent(dark), never Qt's highlight
struct SystemRole {
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
};
std::optional<SystemRole> systemRole(Token token);
QColor systemColor(Token token, const QPalette& system, bool dark);

// The palette's own colour for the token; the separator has one when `text` is present.
std::optional<QColor> paletteColor(const VorlanexPalette& palette, Token token);
QColor color(const VorlanexPalette& palette, Token token, const QPalette& system);

// The current theme (ThemeCache) in the appearance being drawn, with the system palette's role
// as the fallback, or with a fallback colour of the caller's.
QColor current(Token token, bool dark, const QPalette& system);
QColor current(Token token, bool dark, const QColor& fallback);
// A subtree's theme, by its id (an unknown id is the "system" theme); ThemeCache is not read.
QColor resolve(Token token, const std::string& themeID, bool dark, const QPalette& system);
QColor resolve(Token token, const std::string& themeID, bool dark, const QColor& fallback);

}  // namespace VorlanexThemeColor
}  // namespace vorlanex
