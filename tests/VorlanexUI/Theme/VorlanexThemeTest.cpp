/*
 * Checks how a theme is found by id, that the catalogue is in order, which palette a theme gives
 * for a light or dark request, and that ThemeCache returns what was last published. Lookups and
 * palettes are tables of cases, run row by row under a trace that names the row.
 */
#include "VorlanexUI/Theme/VorlanexTheme.hpp"
#include "VorlanexUI/Theme/ThemeCache.hpp"

#include <gtest/gtest.h>

#include <set>

namespace vorlanex {
namespace {

struct NamedCase {
    const char* name;
    const char* id;
    const char* theme;
};
// An id without an exact match gives the same theme as "system", whose display name is "Default",
// so a lookup has a result even for an empty id.
const NamedCase kNamed[] = {
    {"exact id", "rose-pine", "Rosé Pine"},
    {"another exact id", "solarized-dark", "Solarized Dark"},
    {"case-sensitive", "Graphite", "Default"},
    {"a display name is no id", "Nord", "Default"},
    {"empty", "", "Default"},
    {"system itself", "system", "Default"},
};

TEST(VorlanexThemeTest, Named) {
    for (const auto& c : kNamed) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(VorlanexTheme::named(c.id).name, c.theme);
    }
}

TEST(VorlanexThemeTest, OneSpotCheckOfTheCatalogue) {
    const auto& catalog = VorlanexTheme::catalog();
    // Stops the test on a wrong size, since the lines below index into the catalogue.
    ASSERT_EQ(catalog.size(), 8u);
    EXPECT_EQ(catalog.front().id, VorlanexTheme::defaultID);
    EXPECT_EQ(catalog[2].id, "rose-pine");           // third, not last
    EXPECT_EQ(catalog[2].name, "Ros\xC3\xA9 Pine");  // UTF-8
    EXPECT_EQ(VorlanexTheme::named("graphite").dark->surface, 0x26262Au);
    std::set<std::string> ids;
    for (const auto& theme : catalog) ids.insert(theme.id);
    // A set drops duplicates, so the sizes agree only when each id is unique.
    EXPECT_EQ(ids.size(), catalog.size());
}

struct PaletteCase {
    const char* id;
    bool dark;
    bool paletteIsDark;
    bool fixed;
};
// The second column is the appearance asked for, the third the one the palette really has. They
// differ only for a fixed theme, one with a single palette.
const PaletteCase kPalettes[] = {
    {"graphite", false, false, false}, {"graphite", true, true, false},
    {"paper", true, false, true},  // no dark palette: the light one stands in
    {"nord", false, true, true},   // no light palette: the dark one stands in
    {"midnight", true, true, true},    {"solarized-light", false, false, true},
};

TEST(VorlanexThemeTest, PaletteFallsBackToTheOther) {
    for (const auto& c : kPalettes) {
        SCOPED_TRACE(testing::Message() << c.id << (c.dark ? " dark" : " light"));
        const auto& theme = VorlanexTheme::named(c.id);
        EXPECT_EQ(theme.palette(c.dark).isDark, c.paletteIsDark);
        EXPECT_EQ(theme.isFixedAppearance(), c.fixed);
    }
}

TEST(ThemeCacheTest, HoldsWhatWasPublished) {
    ThemeCache::publish(VorlanexTheme::named("nord"));
    EXPECT_EQ(ThemeCache::current().id, "nord");
    // The cache outlives this test, so it is left holding the system theme.
    ThemeCache::publish(VorlanexTheme::system());
    EXPECT_EQ(ThemeCache::current(), VorlanexTheme::system());
}

}  // namespace
}  // namespace vorlanex
