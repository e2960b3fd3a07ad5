/*
 * Checks how alert settings are read from a key-value store into a plain value, and how that value
 * picks the hook for a session's end. The fixture gives each of its tests an in-memory store; most
 * of them write raw values under the AlertDefaults keys and compare the result of
 * AlertSettings::read with a whole expected value, so a change in an unrelated field shows up too.
 * The later tests need no store: they build AlertSettings directly and check clamping, equality,
 * hashing and activeHook().
 */
#include "BeamwispKit/Alerts/AlertSettings.hpp"
#include "BeamwispKit/Alerts/AlertDefaults.hpp"
#include "Foundation/UserDefaults.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

using namespace beamwisp;

namespace {

class AlertSettingsTest : public ::testing::Test {
protected:
    // Has to stand before defaults: members are initialized in the order of their declaration, and
    // the initializer of defaults uses center.
    NotificationCenter center;
    std::unique_ptr<UserDefaults> defaults = UserDefaults::inMemory(center);
};

// Fixes the fields that have nothing to do with hooks at their registered defaults, so the rows
// that use it differ in hook, shortcut and command alone.
AlertSettings hookSettings(EndHook hook, std::string shortcut, std::string command) {
    return AlertSettings(true, false, 4, true, EndAction::none, hook, std::move(shortcut), std::move(command));
}

// Spelled out by hand instead of being derived from AlertDefaults::registration(), so a default
// that changes there without changing here makes the reading tests fail.
const AlertSettings kRegisteredAlerts(true, false, 4, true, EndAction::none, EndHook::none, "", "");

}  // namespace

TEST_F(AlertSettingsTest, RegistrationHoldsTheEightKeysWithTheirTypedDefaults) {
    // clang-format off
    const PropertyListValue::Dictionary expected = {
        {"beamwisp.notify.endingSoon", true},   {"beamwisp.notify.reminder", false},
        {"beamwisp.notify.reminderHours", 4},   {"beamwisp.notify.safety", true},
        {"beamwisp.end.action", "none"},        {"beamwisp.end.hook", "none"},
        {"beamwisp.end.shortcut", ""},          {"beamwisp.end.command", ""},
    };
    // clang-format on
    EXPECT_EQ(AlertDefaults::registration(), expected);
}

TEST_F(AlertSettingsTest, NothingStoredReadsAsTheRegisteredDefaults) {
    // The store is still empty here, so the defaults have to come from read itself. After the
    // registration below, the same values come by way of the store, and both routes must agree.
    EXPECT_EQ(AlertSettings::read(*defaults), kRegisteredAlerts);
    defaults->registerDefaults(AlertDefaults::registration());
    EXPECT_EQ(AlertSettings::read(*defaults), kRegisteredAlerts);
}

TEST_F(AlertSettingsTest, StoredValuesAreRead) {
    // Each value differs from its registered default, so a field that read skipped would keep the
    // default and break the comparison.
    defaults->set(AlertDefaults::endingSoon, false);
    defaults->set(AlertDefaults::reminder, true);
    defaults->set(AlertDefaults::reminderHours, 8);
    defaults->set(AlertDefaults::safety, false);
    defaults->set(AlertDefaults::endAction, "lockScreen");
    defaults->set(AlertDefaults::endHook, "shell");
    defaults->set(AlertDefaults::endShortcut, "Lights Off");
    defaults->set(AlertDefaults::endCommand, "say done");
    EXPECT_EQ(AlertSettings::read(*defaults),
              AlertSettings(false, true, 8, false, EndAction::lockScreen, EndHook::shell, "Lights Off", "say done"));
}

// Each value is stored alone; every other field must keep its registered default.
TEST_F(AlertSettingsTest, ValuesOfTheWrongKindReadAsTheDefault) {
    struct Row {
        const char* name;
        const char* key;
        PropertyListValue stored;
        // Turns a copy of the registered defaults into the expected result. An empty function
        // means that the stored value is ignored and the default stays.
        std::function<void(AlertSettings&)> expect;
    };
    // A number out of range is still a number and is clamped, while a value of another type is
    // dropped. So 100 gives 24, but the text "8" and the double 8.0 both give the default 4, and
    // true gives 4 rather than 1. Texts for actions and hooks must match exactly, case included.
    const Row rows[] = {
        {"hours 0 clamps to 1", AlertDefaults::reminderHours, 0, [](AlertSettings& s) { s.reminderHours = 1; }},
        {"hours 100 clamps to 24", AlertDefaults::reminderHours, 100, [](AlertSettings& s) { s.reminderHours = 24; }},
        {"hours as text", AlertDefaults::reminderHours, "8", [](AlertSettings&) {}},
        {"hours as a double", AlertDefaults::reminderHours, 8.0, [](AlertSettings&) {}},
        {"hours as a Boolean", AlertDefaults::reminderHours, true, [](AlertSettings&) {}},
        // An integer is no Boolean, so 0 does not switch the alert off and 1 does not switch reminders on.
        {"ending soon as integer 0", AlertDefaults::endingSoon, 0, [](AlertSettings&) {}},
        {"reminder as integer 1", AlertDefaults::reminder, 1, [](AlertSettings&) {}},
        {"safety as text", AlertDefaults::safety, "NO", [](AlertSettings&) {}},
        {"unknown end action", AlertDefaults::endAction, "hibernate", [](AlertSettings&) {}},
        {"end hook in the wrong case", AlertDefaults::endHook, "Shell", [](AlertSettings&) {}},
        {"end hook shortcut", AlertDefaults::endHook, "shortcut",
         [](AlertSettings& s) { s.endHook = EndHook::shortcut; }},
        {"command that is no text", AlertDefaults::endCommand, 5, [](AlertSettings&) {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A new store for each row, because a value left over from an earlier row would break the
        // rule that only one key is stored.
        const auto store = UserDefaults::inMemory(center);
        store->registerDefaults(AlertDefaults::registration());
        store->set(row.key, row.stored);
        AlertSettings expected = kRegisteredAlerts;
        row.expect(expected);
        EXPECT_EQ(AlertSettings::read(*store), expected);
    }
}

TEST_F(AlertSettingsTest, ReadingWritesNothing) {
    (void)AlertSettings::read(*defaults);
    // No defaults are registered in this test, so a key that read had written would be the only
    // content and would show up here.
    EXPECT_TRUE(defaults->dictionaryRepresentation().empty());
}

TEST(AlertSettingsValueTest, InitializerClampsReminderHours) {
    // The constructor keeps reminderHours within 1 to 24, the range that also applies to stored
    // numbers: 0 and -5 rise to 1, 25 falls to 24, and 8 passes unchanged.
    EXPECT_EQ(AlertSettings(true, true, 0, true, EndAction::none, EndHook::none, "", "").reminderHours, 1);
    EXPECT_EQ(AlertSettings(true, true, -5, true, EndAction::none, EndHook::none, "", "").reminderHours, 1);
    EXPECT_EQ(AlertSettings(true, true, 25, true, EndAction::none, EndHook::none, "", "").reminderHours, 24);
    EXPECT_EQ(AlertSettings(true, true, 8, true, EndAction::none, EndHook::none, "", "").reminderHours, 8);
    EXPECT_EQ(AlertSettings::reminderChoices, (std::array<int, 4>{1, 2, 4, 8}));
}

TEST(AlertSettingsValueTest, EqualityAndHashCoverEveryField) {
    // Each variant below changes one field of this value, in the order of the constructor's
    // parameters. A new field needs a variant of its own, or leaving it out of the comparison
    // would go unnoticed.
    const AlertSettings base(true, false, 4, true, EndAction::sleep, EndHook::shell, "s", "c");
    const AlertSettings variants[] = {
        {false, false, 4, true, EndAction::sleep, EndHook::shell, "s", "c"},
        {true, true, 4, true, EndAction::sleep, EndHook::shell, "s", "c"},
        {true, false, 5, true, EndAction::sleep, EndHook::shell, "s", "c"},
        {true, false, 4, false, EndAction::sleep, EndHook::shell, "s", "c"},
        {true, false, 4, true, EndAction::none, EndHook::shell, "s", "c"},
        {true, false, 4, true, EndAction::sleep, EndHook::none, "s", "c"},
        {true, false, 4, true, EndAction::sleep, EndHook::shell, "t", "c"},
        {true, false, 4, true, EndAction::sleep, EndHook::shell, "s", "d"},
    };
    const std::hash<AlertSettings> hash;
    for (const AlertSettings& variant : variants) {
        EXPECT_NE(variant, base);
        // Unequal values may share a hash in general, so this holds for these fixed values only.
        // It is here to catch a field that the hash leaves out.
        EXPECT_NE(hash(variant), hash(base));
    }
    // A separately built equal value must give the same hash, or lookups in unordered containers
    // would miss it.
    EXPECT_EQ(hash(AlertSettings(true, false, 4, true, EndAction::sleep, EndHook::shell, "s", "c")), hash(base));
}

TEST(AlertSettingsActiveHookTest, TrimmedShortcutOrCommandOfTheChosenHook) {
    using Hook = AlertSettings::ActiveHook;
    struct Row {
        const char* name;
        AlertSettings settings;
        std::optional<Hook> hook;
    };
    const Row rows[] = {
        {"shell command", hookSettings(EndHook::shell, "Lights", "say done"), Hook{EndHook::shell, "say done"}},
        {"shortcut name trimmed", hookSettings(EndHook::shortcut, "  Lights Off \n", "say done"),
         Hook{EndHook::shortcut, "Lights Off"}},
        {"command trimmed of line breaks", hookSettings(EndHook::shell, "", "\tsay done\r\n"),
         Hook{EndHook::shell, "say done"}},
        {"blank command", hookSettings(EndHook::shell, "Lights", "  \n "), std::nullopt},
        {"blank shortcut", hookSettings(EndHook::shortcut, "\u00A0", "say done"), std::nullopt},
        {"hook none with a command", hookSettings(EndHook::none, "Lights", "say done"), std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.settings.activeHook(), row.hook);
    }
}
