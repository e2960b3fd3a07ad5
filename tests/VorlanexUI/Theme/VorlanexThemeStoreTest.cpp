/*
 * Checks the theme store against a spy settings backend and a desktop environment that the test
 * can change. Each test builds its store through makeStore(), after writing any stored values it
 * needs, then looks at the store's getters, at what was written and at the effects outside the
 * store: the theme in ThemeCache and the application's palette. The cache is shared by the whole
 * process, so the fixture publishes the system theme again when a test ends.
 */
#include "VorlanexUI/Theme/VorlanexThemeStore.hpp"

#include "VorlanexUI/Theme/SystemPalette.hpp"
#include "VorlanexUI/Theme/ThemeCache.hpp"
#include "support/VorlanexUI/SpyDefaultsBackend.hpp"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QSignalSpy>

namespace vorlanex {
namespace {

using Mode = VorlanexAppearanceMode;

class ThemeStoreTest : public testing::Test {
protected:
    ~ThemeStoreTest() override { ThemeCache::publish(VorlanexTheme::system()); }

    VorlanexThemeStore& makeStore() {
        store = std::make_unique<VorlanexThemeStore>(*stored.defaults, desktop);
        // Drops the writes made so far, a test's own seeding among them, so that later counts
        // start from a built store.
        stored.spy->writes.clear();
        return *store;
    }

    // Members are destroyed in reverse order, so the store goes before the settings and the
    // desktop it was given. It still listens to the desktop after construction, as the palette
    // test shows.
    test::SpyDefaults stored;
    AppearanceEnvironment desktop;
    std::unique_ptr<VorlanexThemeStore> store;
};

TEST_F(ThemeStoreTest, FirstRunFollowsTheSystem) {
    auto& s = makeStore();
    EXPECT_EQ(s.themeID(), "system");
    EXPECT_EQ(s.mode(), Mode::system);
    EXPECT_EQ(s.forcedAppearance(), std::nullopt);
    s.apply();
    // Applying the defaults must not store them as if they had been chosen.
    EXPECT_TRUE(stored.spy->writes.empty());
}

TEST_F(ThemeStoreTest, ReadsWhatIsStoredAndKeepsAnUnknownIdAsTyped) {
    stored.defaults->set(VorlanexThemeStore::themeKey, "Nord");
    stored.defaults->set(VorlanexThemeStore::appearanceKey, "Dark");  // not a mode: case-sensitive
    auto& s = makeStore();
    EXPECT_EQ(s.themeID(), "Nord");
    // Ids are matched by case, so "Nord" doesn't find "nord" and the system theme is drawn, while
    // themeID() still gives the stored text.
    EXPECT_EQ(s.theme().id, "system");
    EXPECT_EQ(s.mode(), Mode::system);
    s.apply();
    EXPECT_EQ(stored.defaults->string(VorlanexThemeStore::themeKey), "Nord");
}

struct ForcedCase {
    const char* theme;
    Mode mode;
    std::optional<bool> forcedDark;
};
// A theme with two palettes follows the mode: light gives false, dark gives true and system forces
// nothing. A theme with one palette ignores the mode, so "midnight" under light still gives true.
const ForcedCase kForced[] = {
    {"system", Mode::system, std::nullopt}, {"system", Mode::light, false},
    {"system", Mode::dark, true},           {"graphite", Mode::dark, true},
    {"midnight", Mode::light, true},        {"nord", Mode::system, true},
    {"paper", Mode::dark, false},           {"solarized-light", Mode::system, false},
    {"unknown", Mode::dark, true},  // draws as "system"
};

TEST_F(ThemeStoreTest, ForcedAppearance) {
    // One store goes through all the rows, so each row also starts from what the row before left
    // behind.
    auto& s = makeStore();
    for (const auto& c : kForced) {
        SCOPED_TRACE(testing::Message() << c.theme << " " << rawValue(c.mode));
        s.setMode(c.mode);
        s.setThemeID(c.theme);
        EXPECT_EQ(s.forcedAppearance(), c.forcedDark);
        EXPECT_EQ(s.environment().forcedDark(), c.forcedDark);
        // Compares the theme drawn, not the id asked for: "unknown" must publish "system".
        EXPECT_EQ(ThemeCache::current().id, s.theme().id);
    }
}

// A fixed theme forces its appearance but leaves the chosen mode, which returns with a theme of
// two palettes.
TEST_F(ThemeStoreTest, FixedThemeKeepsTheMode) {
    auto& s = makeStore();
    s.setMode(Mode::light);
    s.setThemeID("midnight");
    EXPECT_TRUE(s.environment().dark());
    EXPECT_EQ(s.mode(), Mode::light);
    s.setThemeID("graphite");
    EXPECT_FALSE(s.environment().dark());
    EXPECT_EQ(stored.defaults->string(VorlanexThemeStore::appearanceKey), "light");
}

TEST_F(ThemeStoreTest, EqualValuesWriteAndRepaintNothing) {
    auto& s = makeStore();
    QSignalSpy applied(&s, &VorlanexThemeStore::applied);
    QSignalSpy themeChanged(&s, &VorlanexThemeStore::themeIDChanged);
    s.setThemeID("graphite");
    s.setThemeID("graphite");
    s.setMode(Mode::dark);
    s.setMode(Mode::dark);
    EXPECT_EQ(stored.spy->writesOf(VorlanexThemeStore::themeKey), 1);
    EXPECT_EQ(stored.spy->writesOf(VorlanexThemeStore::appearanceKey), 1);
    EXPECT_EQ(stored.defaults->string(VorlanexThemeStore::appearanceKey), "dark");
    // Four calls make two real changes, one of theme and one of mode.
    EXPECT_EQ(applied.count(), 2);
    EXPECT_EQ(themeChanged.count(), 1);
}

// apply() gives the application the palette of the appearance drawn; under the system mode the
// palette follows the desktop when it turns dark.
TEST_F(ThemeStoreTest, ApplicationPaletteFollowsTheDrawnAppearance) {
    auto& s = makeStore();
    s.apply();
    EXPECT_EQ(QGuiApplication::palette().color(QPalette::Window), systemPalette(false).color(QPalette::Window));
    // There is no second apply() here: the store itself has to react to the desktop.
    desktop.setDesktop({.dark = true});
    EXPECT_EQ(QGuiApplication::palette().color(QPalette::Window), systemPalette(true).color(QPalette::Window));
    // The desktop is still dark, but "paper" has only a light palette, so the application goes
    // back to light.
    s.setThemeID("paper");
    EXPECT_EQ(QGuiApplication::palette().color(QPalette::Window), systemPalette(false).color(QPalette::Window));
}

TEST(AppearanceModeTest, RawValuesAndTitles) {
    EXPECT_EQ(rawValue(Mode::system), "system");
    EXPECT_EQ(title(Mode::dark), "Dark");
}

}  // namespace
}  // namespace vorlanex
