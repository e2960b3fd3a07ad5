/*
 * Checks the fallback values registered with the user defaults and the key texts they go under.
 * Registering makes a value readable without storing it, so a stored value can still be told from
 * a fallback. Automatic mode has a registration of its own: its key is absent after the general
 * one and true after the other. Each test starts from a fresh in-memory store.
 */
#include "BeamwispKit/Preferences/BeamwispDefaults.hpp"

#include "BeamwispKit/HotKeys/HotKeyMap.hpp"
#include "BeamwispKit/Sessions/AwakeDuration.hpp"
#include "Foundation/UserDefaults.hpp"

#include <gtest/gtest.h>

using namespace beamwisp;

namespace {

class BeamwispDefaultsTest : public ::testing::Test {
protected:
    // Declared first because the store is built from it, and so it is also destroyed after the
    // store.
    NotificationCenter center;
    std::unique_ptr<UserDefaults> defaults = UserDefaults::inMemory(center);
};

struct RegisteredCase {
    const char* key;
    PropertyListValue value;
};

// Kinds matter: a Boolean registered as an integer, or a list of doubles, would read wrongly.
const std::vector<RegisteredCase> kRegisteredDefaults = {
    {"beamwisp.leftClick", "openPanel"},
    {"beamwisp.defaultDuration", "indefinitely"},
    {"beamwisp.presets", PropertyListValue::Array{15, 30, 60, 120, 240, 480}},
    {"beamwisp.showCountdown", false},
    {"beamwisp.countdownStyle", "remaining"},
    {"beamwisp.keepDisplayOn", true},
    {"beamwisp.screenSaver.enabled", false},
    {"beamwisp.screenSaver.minutes", 10},
    {"beamwisp.endOnLock", false},
    {"beamwisp.safety.batteryFloorEnabled", true},
    {"beamwisp.safety.batteryFloor", 20},
    {"beamwisp.safety.heatLimit", true},
    {"beamwisp.safety.stopOnBattery", false},
    {"beamwisp.startOnLaunch", false},
    {"beamwisp.resumeAfterRelaunch", true},
    {"beamwisp.hotKeys", ""},
    {"beamwisp.rightClickTipShown", false},
};

}  // namespace

TEST_F(BeamwispDefaultsTest, RegistersTheSeventeenGeneralDefaults) {
    const auto registration = BeamwispDefaults::registration();
    // The loop below finds a missing or different entry but not an extra one, which only the size
    // gives away.
    EXPECT_EQ(registration.size(), kRegisteredDefaults.size());
    defaults->registerDefaults(registration);
    for (const auto& c : kRegisteredDefaults) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(defaults->object(c.key), c.value);
        EXPECT_FALSE(defaults->hasStoredValue(c.key)) << "registering must store nothing";
    }
}

TEST_F(BeamwispDefaultsTest, RegisteredTextsReadAsTheirTypes) {
    defaults->registerDefaults(BeamwispDefaults::registration());
    // The registered text must be one that AwakeDuration itself can read. The dereference relies
    // on the registration just above, since no value is stored.
    EXPECT_EQ(AwakeDuration::fromStorageString(*defaults->string(BeamwispDefaults::defaultDuration)),
              AwakeDuration::indefinitely());
    EXPECT_EQ(HotKeyMap::fromStoredString(defaults->string(BeamwispDefaults::hotKeys)), HotKeyMap());
}

TEST_F(BeamwispDefaultsTest, UnregisteredKeysStayAbsent) {
    // The texts are what earlier versions stored under; a changed text loses the user's data.
    const std::pair<const char*, const char*> keys[] = {
        {BeamwispDefaults::automation, "beamwisp.automation"},
        {BeamwispDefaults::automaticRules, "beamwisp.automaticRules"},
        {BeamwispDefaults::closedLidEnabled, "beamwisp.closedLid.enabled"},
        {BeamwispDefaults::savedSession, "beamwisp.savedSession"},
        {BeamwispDefaults::scheduledRuns, "beamwisp.scheduledRuns"},
        {BeamwispDefaults::automaticSuspendedUntil, "beamwisp.automaticSuspendedUntil"},
    };
    defaults->registerDefaults(BeamwispDefaults::registration());
    // Each constant is paired with its text spelled out, so an edit to the constant fails here
    // instead of changing both sides.
    for (const auto& [member, text] : keys) {
        SCOPED_TRACE(text);
        // Compares the characters. EXPECT_EQ on two C strings would compare their addresses.
        EXPECT_STREQ(member, text);
        EXPECT_EQ(defaults->object(member), std::nullopt);
    }
    // An absent key reads as false through boolValue, although the loop above has shown that
    // object gives no value for it.
    EXPECT_FALSE(defaults->boolValue(BeamwispDefaults::closedLidEnabled));
}

TEST_F(BeamwispDefaultsTest, AutomationRegistrationTurnsAutomaticModeOn) {
    // Comparing the whole dictionary also shows that this registration holds no other key.
    EXPECT_EQ(BeamwispDefaults::automationRegistration(),
              (PropertyListValue::Dictionary{{"beamwisp.automaticRules", true}}));
    defaults->registerDefaults(BeamwispDefaults::automationRegistration());
    EXPECT_EQ(defaults->object("beamwisp.automaticRules"), PropertyListValue(true));
}
