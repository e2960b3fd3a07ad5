/*
 * Follows an appearance change from its origin to what is drawn. Desktop settings are mapped to an
 * appearance and set on an environment; other environments, the theme store and the QML theme take
 * it from there. The first two tests check forcing and mapping alone, the last runs the whole
 * chain over a private bus with a fake settings portal.
 */
#include "VorlanexUI/Appearance/AppearanceEnvironment.hpp"

#include "Linux/Loop/PollLoop.hpp"
#include "VorlanexUI/Appearance/PortalAppearanceSource.hpp"
#include "VorlanexUI/Qml/Theme.hpp"
#include "VorlanexUI/Theme/ThemeCache.hpp"
#include "VorlanexUI/Theme/VorlanexThemeColor.hpp"
#include "VorlanexUI/Theme/VorlanexThemeStore.hpp"
#include "support/Linux/FakeSettingsPortal.hpp"
#include "support/Linux/PrivateBus.hpp"
#include "support/Patience.hpp"
#include "support/VorlanexUI/SpyDefaultsBackend.hpp"

#include <gtest/gtest.h>

#include <QSignalSpy>

namespace vorlanex {
namespace {

using namespace std::chrono_literals;

TEST(AppearanceEnvironmentTest, FollowerTakesTheSourceAndForcesDark) {
    AppearanceEnvironment desktop;
    AppearanceEnvironment follower(desktop, std::nullopt);
    QSignalSpy changes(&follower, &AppearanceEnvironment::changed);

    desktop.setDesktop({.dark = true, .reduceMotion = true});
    EXPECT_EQ(follower.appearance(), (Appearance{.dark = true, .reduceMotion = true}));
    // Forcing replaces the dark value only; reduced motion still comes from the desktop
    // environment.
    follower.forceDark(false);
    EXPECT_FALSE(follower.dark());
    EXPECT_TRUE(follower.reduceMotion());
    // Dark changes behind a forced light: nothing changes for the follower.
    desktop.setDesktop({.dark = false, .reduceMotion = true});
    desktop.setDesktop({.dark = false, .reduceMotion = true});
    // The two signals come from the first desktop change and from forcing light. Of the later
    // calls, one changes only the hidden dark value and the other changes nothing.
    EXPECT_EQ(changes.count(), 2);
}

TEST(AppearanceEnvironmentTest, DesktopSettingsMapToTheAppearance) {
    using beamwisp::DesktopAppearance;
    EXPECT_EQ(PortalAppearanceSource::appearance({}), Appearance{});
    // In the portal's color-scheme setting 1 prefers dark and 2 prefers light, so 2 gives the same
    // result as no preference.
    EXPECT_EQ(PortalAppearanceSource::appearance({2, true, false}), Appearance{});
    EXPECT_EQ(PortalAppearanceSource::appearance({1, false, true}),
              (Appearance{.dark = true, .increasedContrast = true, .reduceMotion = true}));
}

// The desktop turning dark reaches the environment, the store's drawn appearance and the colours
// of the program's themed views.
TEST(AppearanceEnvironmentTest, PortalSwitchChangesTheEnvironmentAndTheThemedViews) {
    beamwisp::test::PrivateBus session;
    beamwisp::test::FakeSettingsPortal portal(session, {{{"org.freedesktop.appearance", "color-scheme"}, 2u}});
    beamwisp::PollLoop loop;
    beamwisp::Bus bus = session.connect();
    bus.attach(loop);

    AppearanceEnvironment desktop;
    test::SpyDefaults stored;
    stored.defaults->set(VorlanexThemeStore::themeKey, "graphite");
    VorlanexThemeStore store(*stored.defaults, desktop);
    store.apply();
    Theme theme(store);
    QSignalSpy themeChanges(&theme, &Theme::changed);

    PortalAppearanceSource source(bus, desktop);
    // The environment is not dark to begin with, so there is no change to wait for. The condition
    // is never true, and the loop simply runs for 100 ms to let the portal's starting value
    // arrive.
    loop.runUntil([] { return false; }, 100ms);
    EXPECT_FALSE(desktop.dark());
    EXPECT_EQ(theme.colors().background, hexColor(0xF5F5F6));

    portal.change("org.freedesktop.appearance", "color-scheme", 1u);
    ASSERT_TRUE(loop.runUntil([&] { return desktop.dark(); }, beamwisp::test::patience));
    EXPECT_TRUE(theme.environment()->dark());
    EXPECT_EQ(theme.colors().background, hexColor(0x1A1A1C));
    EXPECT_GE(themeChanges.count(), 1);
    // The cache is reached through a static call and outlives this test, so the system theme is
    // put there for whatever runs next in the process.
    ThemeCache::publish(VorlanexTheme::system());
}

}  // namespace
}  // namespace vorlanex
