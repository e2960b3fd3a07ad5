/*
 * Checks the panel's registered defaults and the move of the automatic mode setting from its old
 * key to the new one. Only a Boolean under the old key is moved; a value of another type stays
 * where it is. The old key is cleared even when the new one already has a stored value, which then
 * wins.
 */
#include "BeamwispKit/Panel/PanelDefaults.hpp"

#include "Foundation/UserDefaults.hpp"

#include <gtest/gtest.h>

using namespace beamwisp;

namespace {

// In the fields for the state after the call, nullopt means that nothing may be stored under that
// key.
struct MigrationCase {
    const char* name;
    std::optional<PropertyListValue> legacy;
    std::optional<PropertyListValue> storedNew;
    std::optional<PropertyListValue> legacyAfter;
    std::optional<PropertyListValue> storedNewAfter;
};

const std::vector<MigrationCase> kMigrations = {
    // The registered true must not count as the user's own value.
    {"legacy false moves over the registered default", false, std::nullopt, std::nullopt, false},
    {"legacy true moves too", true, std::nullopt, std::nullopt, true},
    {"the user's value under the new key wins", true, false, std::nullopt, false},
    {"a legacy text is left alone", "no", std::nullopt, "no", std::nullopt},
    {"a legacy integer is no Boolean", 0, std::nullopt, 0, std::nullopt},
    {"nothing to move", std::nullopt, false, std::nullopt, false},
};

}  // namespace

TEST(PanelDefaultsTest, Registration) {
    EXPECT_EQ(PanelDefaults::registration(), (PropertyListValue::Dictionary{
                                                 {"beamwisp.panel.showMore", false},
                                                 {"beamwisp.panel.stopIn", PropertyListValue::Array{15, 30, 60}},
                                                 {"beamwisp.automaticRules", true},
                                             }));
    // The constant holds the new key, although its own name resembles the legacy
    // beamwisp.automaticMode.
    EXPECT_STREQ(PanelDefaults::automaticMode, "beamwisp.automaticRules");
}

TEST(PanelDefaultsTest, MigrateAutomaticMode) {
    for (const auto& c : kMigrations) {
        SCOPED_TRACE(c.name);
        NotificationCenter center;
        const auto store = UserDefaults::inMemory(center);
        // Registering first makes the new key answer true before anything is stored. A migration
        // that trusted that answer would lose a legacy false.
        store->registerDefaults(PanelDefaults::registration());
        if (c.legacy) store->set("beamwisp.automaticMode", *c.legacy);
        if (c.storedNew) store->set("beamwisp.automaticRules", *c.storedNew);

        PanelDefaults::migrateAutomaticMode(*store);

        EXPECT_EQ(store->object("beamwisp.automaticMode"), c.legacyAfter);
        // Reading the object alone would not do, as it can return the registered true where no
        // stored value is expected.
        EXPECT_EQ(store->hasStoredValue("beamwisp.automaticRules"), c.storedNewAfter.has_value());
        if (c.storedNewAfter) {
            EXPECT_EQ(store->object("beamwisp.automaticRules"), c.storedNewAfter);
        }
    }
}
