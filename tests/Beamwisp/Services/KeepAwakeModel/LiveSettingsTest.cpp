/*
 * Checks how stored preferences become a LiveSettings value. Each test starts from an in-memory
 * store in which only the registered defaults answer, and reads it through LiveSettings::load. A
 * table of stored values drives the main test: each row is written, loaded, compared with the
 * defaults' reading plus the row's own change, and removed again. The last two tests back the
 * table up, by asking for a real hot key binding and by checking that equality notices a change in
 * each field.
 */
#include "Beamwisp/Services/KeepAwakeModel/LiveSettings.hpp"

#include "BeamwispKit/Alerts/AlertDefaults.hpp"
#include "BeamwispKit/Panel/PanelDefaults.hpp"
#include "BeamwispKit/Preferences/BeamwispDefaults.hpp"
#include "Foundation/UserDefaults.hpp"
#include "support/FieldChanges.hpp"

#include <gtest/gtest.h>

#include <functional>

namespace beamwisp {
namespace {

namespace Keys = BeamwispDefaults;

class LiveSettingsTest : public ::testing::Test {
protected:
    NotificationCenter center;
    std::unique_ptr<UserDefaults> defaults = UserDefaults::inMemory(center);

    // Nothing is stored here. Registered values answer for keys without a stored value, so setting
    // a key overrides them and removing it brings them back.
    void SetUp() override {
        defaults->registerDefaults(Keys::registration());
        defaults->registerDefaults(PanelDefaults::registration());
        defaults->registerDefaults(AlertDefaults::registration());
    }
};

TEST_F(LiveSettingsTest, TheRegisteredDefaultsRead) {
    const auto settings = LiveSettings::load(*defaults);
    EXPECT_EQ(settings.leftClick, LeftClickAction::openPanel);
    EXPECT_EQ(settings.defaultDuration, AwakeDuration::indefinitely());
    EXPECT_EQ(settings.presets, (std::vector<long long>{15, 30, 60, 120, 240, 480}));
    EXPECT_FALSE(settings.showCountdown);
    EXPECT_EQ(settings.countdownStyle, CountdownStyle::remaining);
    EXPECT_TRUE(settings.keepDisplayOn);
    EXPECT_EQ(settings.screenSaver, ScreenSaverPolicy(false, 10));
    EXPECT_FALSE(settings.endOnLock);
    // In order: the battery floor's switch, the floor itself, the heat limit, and stopping on
    // battery.
    EXPECT_EQ(settings.safety, SafetySettings(true, 20, true, false));
    EXPECT_FALSE(settings.startOnLaunch);
    EXPECT_TRUE(settings.resumeAfterRelaunch);
    EXPECT_EQ(settings.hotKeys, HotKeyMap());
}

struct Reading {
    const char* name;
    PropertyListValue::Dictionary stored;
    std::function<void(LiveSettings&)> expected;  // applied to the registered defaults' reading
};

// An empty change means the stored values must leave the defaults' reading as it was. 10080
// minutes is 7 * 24 * 60, exactly a week, and is kept, while 10081 falls back to indefinite.
// Screen-saver times and battery floors are pulled to the nearest limit instead: 500 becomes 120,
// and 3 becomes 5. In the closed-lid row both switches are stored as false and still read as true,
// which is why its change is empty.
const Reading kReadings[] = {
    {"left click toggles only for the exact text",
     {{Keys::leftClick, "toggle"}},
     [](LiveSettings& s) { s.leftClick = LeftClickAction::toggle; }},
    {"a capital T is no toggle", {{Keys::leftClick, "Toggle"}}, [](LiveSettings&) {}},
    {"a stored duration of minutes",
     {{Keys::defaultDuration, "m:90"}},
     [](LiveSettings& s) { s.defaultDuration = AwakeDuration::minutes(90); }},
    {"an unreadable duration is indefinite",
     {{Keys::defaultDuration, "m:0"}},
     [](LiveSettings& s) { s.defaultDuration = AwakeDuration::indefinitely(); }},
    {"a duration stored as a number is no duration", {{Keys::defaultDuration, 90}}, [](LiveSettings&) {}},
    {"a stored week",
     {{Keys::defaultDuration, "m:10080"}},
     [](LiveSettings& s) { s.defaultDuration = AwakeDuration::minutes(10080); }},
    {"a stored duration past a week is indefinite", {{Keys::defaultDuration, "m:10081"}}, [](LiveSettings&) {}},
    {"presets are sanitised",
     {{Keys::presets, PropertyListValue::Array{45, 45, 0, 20000, 10}}},
     [](LiveSettings& s) {
         // The second 45 is a duplicate, 0 and 20000 are not accepted, and what remains keeps its
         // stored order, so 10 stays behind 45.
         s.presets = {45, 10};
     }},
    {"countdown shows the end time only for the exact text",
     {{Keys::countdownStyle, "endTime"}, {Keys::showCountdown, true}},
     [](LiveSettings& s) {
         s.countdownStyle = CountdownStyle::endTime;
         s.showCountdown = true;
     }},
    {"EndTime is the remaining time", {{Keys::countdownStyle, "EndTime"}}, [](LiveSettings&) {}},
    {"a screen-saver time of 0 reads as 1 minute",
     {{Keys::screenSaverEnabled, true}, {Keys::screenSaverMinutes, 0}},
     [](LiveSettings& s) { s.screenSaver = ScreenSaverPolicy(true, 1); }},
    {"a screen-saver time of 500 reads as 120 minutes",
     {{Keys::screenSaverMinutes, 500}},
     [](LiveSettings& s) { s.screenSaver = ScreenSaverPolicy(false, 120); }},
    {"a battery floor of 3 reads as 5",
     {{Keys::batteryFloor, 3}},
     [](LiveSettings& s) { s.safety.setBatteryFloor(5); }},
    {"a battery floor of 80 reads as 50",
     {{Keys::batteryFloor, 80}},
     [](LiveSettings& s) { s.safety.setBatteryFloor(50); }},
    {"the safety switches as stored",
     {{Keys::batteryFloorEnabled, false}, {Keys::heatLimit, false}, {Keys::stopOnBattery, true}},
     [](LiveSettings& s) { s.safety = SafetySettings(false, 20, false, true); }},
    {"closed-lid mode turns the battery floor and the heat limit on",
     {{Keys::batteryFloorEnabled, false}, {Keys::heatLimit, false}, {Keys::closedLidEnabled, true}},
     [](LiveSettings&) {}},
    {"Booleans stored as text read as the store reads them",
     {{Keys::startOnLaunch, "YES"}, {Keys::resumeAfterRelaunch, "no"}, {Keys::endOnLock, 1}},
     [](LiveSettings& s) {
         // Text in either case and a number read as Booleans here, unlike the click and countdown
         // texts, which must match exactly.
         s.startOnLaunch = true;
         s.resumeAfterRelaunch = false;
         s.endOnLock = true;
     }},
    {"keep display off", {{Keys::keepDisplayOn, false}}, [](LiveSettings& s) { s.keepDisplayOn = false; }},
    {"the hot keys' stored text",
     {{Keys::hotKeys, "toggle=11:0"}},
     [](LiveSettings& s) { s.hotKeys = HotKeyMap::fromStoredString("toggle=11:0"); }},
};

TEST_F(LiveSettingsTest, StoredValuesReadByTheirRules) {
    // Read before any row is stored, so each row's change is applied to the plain defaults.
    const auto base = LiveSettings::load(*defaults);
    for (const auto& reading : kReadings) {
        SCOPED_TRACE(reading.name);
        for (const auto& [key, value] : reading.stored) defaults->set(key, value);
        auto expected = base;
        reading.expected(expected);
        EXPECT_EQ(LiveSettings::load(*defaults), expected);
        // A key left behind would shift the readings of later rows, whose expectations start from
        // the defaults.
        for (const auto& [key, value] : reading.stored) defaults->removeObject(key);
    }
}

// The table's row compares two parses of the same text, which would agree even if both came out
// empty. This asks for the binding itself.
TEST_F(LiveSettingsTest, TheHotKeysTextNamesABinding) {
    defaults->set(Keys::hotKeys, "toggle=11:0");
    EXPECT_TRUE(LiveSettings::load(*defaults).hotKeys.spec(HotKeyTarget::toggle));
}

TEST_F(LiveSettingsTest, EveryFieldTakesPartInEquality) {
    // One change per field, each to a value other than the registered default: 11 minutes instead
    // of 10, five presets instead of six. A change that matched the default would leave both
    // values equal and prove nothing. A new field needs its own entry.
    test::expectEveryFieldCounts(LiveSettings::load(*defaults),
                                 {
                                     [](LiveSettings& s) { s.leftClick = LeftClickAction::toggle; },
                                     [](LiveSettings& s) { s.defaultDuration = AwakeDuration::minutes(5); },
                                     [](LiveSettings& s) { s.presets.pop_back(); },
                                     [](LiveSettings& s) { s.showCountdown = true; },
                                     [](LiveSettings& s) { s.countdownStyle = CountdownStyle::endTime; },
                                     [](LiveSettings& s) { s.keepDisplayOn = false; },
                                     [](LiveSettings& s) { s.screenSaver = ScreenSaverPolicy(false, 11); },
                                     [](LiveSettings& s) { s.endOnLock = true; },
                                     [](LiveSettings& s) { s.safety.stopOnBattery = true; },
                                     [](LiveSettings& s) { s.startOnLaunch = true; },
                                     [](LiveSettings& s) { s.resumeAfterRelaunch = false; },
                                     [](LiveSettings& s) { s.hotKeys = HotKeyMap::fromStoredString("toggle=11:0"); },
                                 });
}

}  // namespace
}  // namespace beamwisp
