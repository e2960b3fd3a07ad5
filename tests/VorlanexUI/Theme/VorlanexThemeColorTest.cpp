/*
 * Checks how a colour token becomes a colour: from the theme's own palette if it has one,
 * otherwise from the system palette or a fallback given by the caller. Lookups through current use
 * whatever theme was last published to ThemeCache, while resolve takes a theme id and ignores the
 * cache. The tests therefore publish a theme before calling current, and the fixture puts the
 * system theme back afterwards.
 */
#include "VorlanexUI/Theme/VorlanexThemeColor.hpp"
#include "VorlanexUI/Theme/SystemPalette.hpp"
#include "VorlanexUI/Theme/ThemeCache.hpp"

#include <gtest/gtest.h>

namespace vorlanex {
namespace {

using Token = VorlanexThemeColor::Token;

// A system palette whose every role has its own colour, so a test sees which role was taken.
QPalette fakeSystem() {
    QPalette palette;
    // The shade keeps counting across the groups instead of restarting. With n roles to a group,
    // Active takes reds 1 to n and Disabled starts at n + 1, so the same role in two groups still
    // differs. Three groups of roles stay well below the limit of 255.
    int shade = 1;
    for (auto group : {QPalette::Active, QPalette::Disabled, QPalette::Inactive})
        for (int role = 0; role < QPalette::NColorRoles; ++role, ++shade)
            palette.setColor(group, static_cast<QPalette::ColorRole>(role), QColor::fromRgb(shade, 7, 200));
    return palette;
}

class ThemeColorTest : public testing::Test {
protected:
    ~ThemeColorTest() override { ThemeCache::publish(VorlanexTheme::system()); }
    // Being constant, the palette gives the same expected colours throughout a test.
    const QPalette system = fakeSystem();
};

TEST_F(ThemeColorTest, TokenNamesRoundTrip) {
    for (auto token : VorlanexThemeColor::allTokens)
        EXPECT_EQ(VorlanexThemeColor::token(VorlanexThemeColor::rawValue(token)), token);
    // A spelling that is no token's raw value gives no token, rather than a default one.
    EXPECT_EQ(VorlanexThemeColor::token("TextSecondary"), std::nullopt);
}

TEST_F(ThemeColorTest, HexColourIgnoresTheTopByte) {
    EXPECT_EQ(hexColor(0xFF8040), QColor::fromRgb(0xFF, 0x80, 0x40));
    // The 0x7A is dropped and not read as alpha. Opacity is given as a second argument, as in the
    // separator colours further down.
    EXPECT_EQ(hexColor(0x7AFF8040), hexColor(0xFF8040));
}

// The default theme leaves every role to the system palette, in both appearances, but the accent:
// the palette's highlight is Qt's own blue, so the accent is the program's.
TEST_F(ThemeColorTest, SystemThemeTakesEveryColourButTheAccentFromTheSystemPalette) {
    ThemeCache::publish(VorlanexTheme::system());
    for (bool dark : {false, true})
        for (auto token : VorlanexThemeColor::allTokens) {
            SCOPED_TRACE(testing::Message() << VorlanexThemeColor::rawValue(token) << dark);
            // A token without a role has nothing to take from the palette, and the expected colour
            // is then the program's accent for that appearance.
            const auto role = VorlanexThemeColor::systemRole(token);
            EXPECT_EQ(VorlanexThemeColor::current(token, dark, system),
                      role ? system.color(role->group, role->role) : systemAccent(dark));
        }
    EXPECT_FALSE(VorlanexThemeColor::systemRole(Token::accent).has_value());
    for (bool dark : {false, true}) {
        EXPECT_NE(systemAccent(dark), system.color(QPalette::Highlight));
        // The fake palette's highlight is an invented colour, so the accent is also compared with
        // the program's real palettes.
        EXPECT_NE(systemAccent(dark), systemPalette(dark).color(QPalette::Highlight));
    }
    EXPECT_NE(systemAccent(false), systemAccent(true));
}

struct CurrentCase {
    const char* name;
    // The id of the theme published to ThemeCache just before the lookup.
    const char* cached;
    bool dark;
    Token token;
    QColor expected;
};

TEST_F(ThemeColorTest, CurrentThemeFollowsThemeCache) {
    const CurrentCase cases[] = {
        {"graphite separator: text at 0.1", "graphite", false, Token::separator, hexColor(0x1D1D1F, 0.1)},
        {"solarized-dark separator: text at 0.12", "solarized-dark", true, Token::separator, hexColor(0xEEE8D5, 0.12)},
        {"paper drawn dark keeps its light palette", "paper", true, Token::background, hexColor(0xFBF8F1)},
        {"nord drawn light keeps its dark palette", "nord", false, Token::text, hexColor(0xECEFF4)},
        {"graphite accent in dark", "graphite", true, Token::accent, hexColor(0xA8A8B3)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row publishes its own theme, so no row depends on the one before it.
        ThemeCache::publish(VorlanexTheme::named(c.cached));
        EXPECT_EQ(VorlanexThemeColor::current(c.token, c.dark, system), c.expected);
    }
}

TEST_F(ThemeColorTest, FallbackStandsOnlyWhereTheThemeHasNoColour) {
    const QColor fallback = QColor::fromRgb(1, 2, 3);
    ThemeCache::publish(VorlanexTheme::system());
    EXPECT_EQ(VorlanexThemeColor::current(Token::surface, true, fallback), fallback);
    ThemeCache::publish(VorlanexTheme::named("graphite"));
    EXPECT_EQ(VorlanexThemeColor::current(Token::surface, true, fallback), hexColor(0x26262A));

    // The cache still holds graphite here, yet the "system" id gives the fallback, so resolve goes
    // by the id alone.
    EXPECT_EQ(VorlanexThemeColor::resolve(Token::surface, "system", true, fallback), fallback);
    EXPECT_EQ(VorlanexThemeColor::resolve(Token::surface, "graphite", true, fallback), hexColor(0x26262A));
}

// A subtree's theme decides its colours whatever ThemeCache holds; the current colours follow
// ThemeCache instead.
TEST_F(ThemeColorTest, SubtreeThemeIgnoresThemeCache) {
    ThemeCache::publish(VorlanexTheme::named("graphite"));
    // midnight gives its own text colour even though the light appearance is asked for and
    // graphite is published.
    EXPECT_EQ(VorlanexThemeColor::resolve(Token::text, "midnight", false, system), hexColor(0xE2E8F4));
    EXPECT_EQ(VorlanexThemeColor::current(Token::text, false, system), hexColor(0x1D1D1F));
    // An unknown id in a subtree is the default theme: the system palette.
    const auto role = VorlanexThemeColor::systemRole(Token::text);
    ASSERT_TRUE(role.has_value());
    // Ids are matched with their case, so "Nord" is unknown. Had it matched nord, the result would
    // have been that theme's text, 0xECEFF4, instead of the system role's colour.
    EXPECT_EQ(VorlanexThemeColor::resolve(Token::text, "Nord", true, system), system.color(role->group, role->role));
}

}  // namespace
}  // namespace vorlanex
