/*
 * Runs the portal watcher against a fake settings portal on a private bus and drives it with a
 * poll loop. The watcher reads the settings when it starts, then follows change signals, and
 * passes each new appearance to a callback that collects them. Answers arrive only while the loop
 * runs, so each test turns it until a condition holds or the time is up.
 */
#include "Linux/Appearance/AppearancePortal.hpp"

#include "Linux/Loop/PollLoop.hpp"
#include "support/Linux/FakeSettingsPortal.hpp"
#include "support/Linux/PrivateBus.hpp"
#include "support/Patience.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace beamwisp {
namespace {

using namespace std::chrono_literals;

constexpr const char* appearance = "org.freedesktop.appearance";
constexpr const char* interface = "org.gnome.desktop.interface";
constexpr const char* a11y = "org.gnome.desktop.a11y.interface";

// One connection to the private bus with the loop that serves it. The loop is declared before the
// bus attached to it, so it is destroyed after it.
struct Client {
    explicit Client(const test::PrivateBus& session) : bus(session.connect()) { bus.attach(loop); }
    PollLoop loop;
    Bus bus;
    std::vector<DesktopAppearance> told;
};

TEST(AppearancePortalTest, ReadsEachSettingAndFollowsChanges) {
    test::PrivateBus session;
    test::FakeSettingsPortal portal(session, {{{appearance, "color-scheme"}, std::uint32_t{1}},
                                              {{interface, "enable-animations"}, false},
                                              {{a11y, "high-contrast"}, true}});
    Client client(session);
    AppearancePortal watch(client.bus, [&](const DesktopAppearance& a) { client.told.push_back(a); });
    // Waits for all three values, since each is optional until its answer has come.
    ASSERT_TRUE(client.loop.runUntil(
        [&] {
            return watch.appearance().highContrast.has_value() && watch.appearance().enableAnimations.has_value() &&
                   watch.appearance().colorScheme.has_value();
        },
        test::patience));
    EXPECT_TRUE(watch.appearance().prefersDark());
    EXPECT_TRUE(watch.appearance().reducesMotion());
    EXPECT_TRUE(watch.appearance().increasesContrast());

    // Counted from here because the number of callbacks during the first reads is left open.
    const auto before = client.told.size();
    // The scheme goes from 1, which prefers dark, to 2, which doesn't.
    portal.change(appearance, "color-scheme", std::uint32_t{2});
    ASSERT_TRUE(client.loop.runUntil([&] { return client.told.size() == before + 1; }, test::patience));
    EXPECT_EQ(client.told.back().colorScheme, 2u);
    EXPECT_FALSE(client.told.back().prefersDark());
}

// A backend without the GNOME keys answers NotFound for them; the colour scheme still counts, and
// a signal of a setting it does not follow, or of the wrong type, changes nothing.
TEST(AppearancePortalTest, MissingAndForeignSettingsChangeNothing) {
    test::PrivateBus session;
    test::FakeSettingsPortal portal(session, {{{appearance, "color-scheme"}, std::uint32_t{1}}});
    Client client(session);
    AppearancePortal watch(client.bus, [&](const DesktopAppearance& a) { client.told.push_back(a); });
    ASSERT_TRUE(client.loop.runUntil([&] { return client.told.size() == 1; }, test::patience));
    // The first two signals must be ignored: a key that isn't followed and a boolean where a
    // number belongs. The third is valid and arrives last, so when the second callback carries 0,
    // the earlier ones are known to have caused none.
    portal.change("org.gnome.desktop.interface", "gtk-theme", std::uint32_t{3});
    portal.change(appearance, "color-scheme", true);
    portal.change(appearance, "color-scheme", std::uint32_t{0});
    ASSERT_TRUE(client.loop.runUntil([&] { return client.told.size() == 2; }, test::patience));
    EXPECT_EQ(client.told[1], (DesktopAppearance{0, std::nullopt, std::nullopt}));
}

TEST(AppearancePortalTest, NoPortalTellsNothing) {
    test::PrivateBus session;
    Client client(session);
    AppearancePortal watch(client.bus, [&](const DesktopAppearance& a) { client.told.push_back(a); });
    // The condition never holds, so the loop runs the full 200 ms and gives an unwanted callback
    // time to show up.
    client.loop.runUntil([] { return false; }, 200ms);
    EXPECT_TRUE(client.told.empty());
    EXPECT_EQ(watch.appearance(), DesktopAppearance{});
}

}  // namespace
}  // namespace beamwisp
