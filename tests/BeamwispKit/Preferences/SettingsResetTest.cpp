/*
 * Checks which stored preferences a settings reset deletes and what the store answers afterwards.
 * The first test gives bare key names to the filter. The second fills an in-memory store that has
 * registered defaults beneath its stored values, resets it and reads it back. Because a read falls
 * back to the registered default once the stored value is gone, a removed key shows up as its
 * default or, where none is registered, as nothing.
 */
#include "BeamwispKit/Preferences/SettingsReset.hpp"

#include "BeamwispKit/Panel/PanelDefaults.hpp"
#include "BeamwispKit/Preferences/BeamwispDefaults.hpp"
#include "Foundation/UserDefaults.hpp"

#include <gtest/gtest.h>

using namespace beamwisp;
using Keys = std::vector<std::string>;

TEST(SettingsResetTest, KeysToRemoveNeedThePrefixWithItsDotAndSkipThePreserved) {
    const Keys keys = {"beamwisp.savedSession",
                       "beamwisp.leftClick",
                       "other.key",
                       "beamwispX",
                       "beamwisp.agents.enabled",
                       "beamwisp.rightClickTipShown",
                       "beamwisp.onboarding.shown",
                       "beamwisp.",
                       "Beamwisp.hotKeys"};
    // The result comes back sorted, whatever the input order. "beamwispX" lacks the dot and
    // "Beamwisp.hotKeys" differs in case, so neither matches, while the bare prefix "beamwisp."
    // does.
    EXPECT_EQ(SettingsReset::keysToRemove(keys), (Keys{"beamwisp.", "beamwisp.agents.enabled", "beamwisp.leftClick"}));
}

TEST(SettingsResetTest, ResetRemovesOurKeysAndKeepsThePreservedAndForeignOnes) {
    NotificationCenter center;
    const auto defaults = UserDefaults::inMemory(center);
    defaults->registerDefaults(BeamwispDefaults::registration());
    defaults->registerDefaults(PanelDefaults::registration());
    // clang-format off
    const PropertyListValue::Dictionary stored = {
        {"beamwisp.leftClick", "toggle"},
        {"beamwisp.safety.batteryFloor", 35},
        {"beamwisp.hotKeys", "toggle=11:0"},
        {"beamwisp.automaticRules", false},
        {"beamwisp.scheduledRuns", Data{'[', ']'}},
        {"beamwisp.onboarding.setup", true},
        {"beamwisp.savedSession", Data{'{', '}'}},
        {"beamwisp.rightClickTipShown", true},
        {"beamwisp.onboarding.shown", true},
        {"vorlanex.theme", "dusk"},
    };
    // clang-format on
    for (const auto& [key, value] : stored) defaults->set(key, value);

    SettingsReset::reset(*defaults);

    for (const char* key :
         {"beamwisp.savedSession", "beamwisp.rightClickTipShown", "beamwisp.onboarding.shown", "vorlanex.theme"}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(defaults->object(key), stored.at(key));
    }
    // No default is registered for these two, so their removal leaves nothing to read.
    for (const char* key : {"beamwisp.scheduledRuns", "beamwisp.onboarding.setup"}) {
        EXPECT_EQ(defaults->object(key), std::nullopt) << key;
    }
    // Removed keys read as their registered defaults again.
    EXPECT_EQ(defaults->object("beamwisp.leftClick"), PropertyListValue("openPanel"));
    EXPECT_EQ(defaults->object("beamwisp.safety.batteryFloor"), PropertyListValue(20));
    EXPECT_EQ(defaults->object("beamwisp.hotKeys"), PropertyListValue(""));
    EXPECT_EQ(defaults->object("beamwisp.automaticRules"), PropertyListValue(true));
    // The value must be gone from the stored layer: a reset that wrote the default over it would
    // pass the reads above but fail here.
    EXPECT_FALSE(defaults->hasStoredValue("beamwisp.automaticRules"));
}
