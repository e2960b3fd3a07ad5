/*
 * Checks how the drive keep-alive settings are read from user defaults and what the value type
 * guarantees by itself. The fixture tests put raw values under the DriveKeepAliveDefaults keys,
 * call read() on the same store and compare the result, so a wrong type or an out-of-range number
 * has to end in a usable setting instead of an error. The value tests need no store: they build
 * settings directly and check the clamped interval and isActive().
 */
#include "BeamwispKit/Drives/DriveKeepAliveSettings.hpp"

#include "BeamwispKit/Drives/DriveKeepAliveDefaults.hpp"
#include "Foundation/UserDefaults.hpp"

#include <gtest/gtest.h>

using namespace beamwisp;

namespace {

const KeptVolume kBackupDrive{"6F1C-22AB", "Backup", "/media/ada/Backup", std::nullopt};

class DriveKeepAliveSettingsTest : public ::testing::Test {
protected:
    NotificationCenter center;
    // Built from center, so center has to stay declared above it: members are initialized in
    // declaration order and destroyed in reverse.
    std::unique_ptr<UserDefaults> defaults = UserDefaults::inMemory(center);
};

}  // namespace

TEST_F(DriveKeepAliveSettingsTest, KeysAreTheStoredNames) {
    // Stored values are found by these exact strings, so changing one would make settings already
    // saved under it read as absent.
    EXPECT_STREQ(DriveKeepAliveDefaults::enabled, "beamwisp.drive.enabled");
    EXPECT_STREQ(DriveKeepAliveDefaults::mode, "beamwisp.drive.mode");
    EXPECT_STREQ(DriveKeepAliveDefaults::interval, "beamwisp.drive.intervalMinutes");
    EXPECT_STREQ(DriveKeepAliveDefaults::volumes, "beamwisp.drive.volumes");
    EXPECT_STREQ(DriveKeepAliveDefaults::pendingCleanup, "beamwisp.drive.pendingCleanup");
}

TEST_F(DriveKeepAliveSettingsTest, NothingStoredReadsAsOff) {
    EXPECT_EQ(DriveKeepAliveSettings::read(*defaults),
              DriveKeepAliveSettings(false, DriveKeepAliveMode::whileAwake, 4, {}));
}

TEST_F(DriveKeepAliveSettingsTest, ReadsEveryKey) {
    // Each value differs from what an empty store gives (off, whileAwake, 4, no volumes), so a key
    // that read() skipped would show.
    defaults->set(DriveKeepAliveDefaults::enabled, true);
    defaults->set(DriveKeepAliveDefaults::mode, "always");
    defaults->set(DriveKeepAliveDefaults::interval, 12);
    defaults->set(DriveKeepAliveDefaults::volumes, *KeptVolume::encode({kBackupDrive}));
    EXPECT_EQ(DriveKeepAliveSettings::read(*defaults),
              DriveKeepAliveSettings(true, DriveKeepAliveMode::always, 12, {kBackupDrive}));
}

// read() treats a number that is too small differently from the constructor: a stored 0 or -5
// gives the default 4, while clampInterval() raises both to 1. Numbers above 30 end at 30 either
// way. A double counts only when it is whole, so 6.0 gives 6 but 6.5 gives 4, and true is not
// taken as 1.
TEST_F(DriveKeepAliveSettingsTest, ReadsTheIntervalWithItsOwnFallbacks) {
    struct Case {
        const char* name;
        PropertyListValue stored;
        long long minutes;
    };
    const Case cases[] = {
        {"zero falls back to the default, not to 1", 0, 4},
        {"negative", -5, 4},
        {"the lower bound", 1, 1},
        {"inside", 7, 7},
        {"the upper bound", 30, 30},
        {"just above", 31, 30},
        {"far above", 1000, 30},
        {"a whole double", 6.0, 6},
        {"a fraction", 6.5, 4},
        {"text that spells a number", "5", 4},
        {"a Boolean", true, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        defaults->set(DriveKeepAliveDefaults::interval, c.stored);
        EXPECT_EQ(DriveKeepAliveSettings::read(*defaults).intervalMinutes, c.minutes);
    }
}

// The comparison is case-sensitive, and a value other than the text "always" falls back to
// whileAwake, the more restrictive mode.
TEST_F(DriveKeepAliveSettingsTest, ReadsTheModeExactly) {
    struct Case {
        const char* name;
        PropertyListValue stored;
        DriveKeepAliveMode mode;
    };
    const Case cases[] = {
        {"exactly always", "always", DriveKeepAliveMode::always},
        {"a capital letter", "Always", DriveKeepAliveMode::whileAwake},
        {"while awake", "whileAwake", DriveKeepAliveMode::whileAwake},
        {"unknown text", "sometimes", DriveKeepAliveMode::whileAwake},
        {"not text", 1, DriveKeepAliveMode::whileAwake},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        defaults->set(DriveKeepAliveDefaults::mode, c.stored);
        EXPECT_EQ(DriveKeepAliveSettings::read(*defaults).mode, c.mode);
    }
}

TEST_F(DriveKeepAliveSettingsTest, UnreadableVolumesReadAsNone) {
    // Broken JSON held as Data, and below it a text where Data is expected, both give an empty
    // list without an exception.
    defaults->set(DriveKeepAliveDefaults::volumes, Data{'[', '{'});
    EXPECT_TRUE(DriveKeepAliveSettings::read(*defaults).volumes.empty());
    defaults->set(DriveKeepAliveDefaults::volumes, "[]");
    EXPECT_TRUE(DriveKeepAliveSettings::read(*defaults).volumes.empty());
}

// Both ends of the range 1 to 30 are allowed. The constructor applies the same clamp as
// clampInterval(), so settings built with 31 hold 30.
TEST(DriveKeepAliveSettingsValueTest, ClampsTheIntervalItIsGiven) {
    struct Case {
        long long given;
        long long stored;
    };
    const Case cases[] = {{-3, 1}, {0, 1}, {1, 1}, {17, 17}, {30, 30}, {31, 30}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.given);
        EXPECT_EQ(DriveKeepAliveSettings::clampInterval(c.given), c.stored);
        EXPECT_EQ(DriveKeepAliveSettings(true, DriveKeepAliveMode::always, c.given, {}).intervalMinutes, c.stored);
    }
    // interval() is in seconds: 4 minutes times 60.
    EXPECT_EQ(DriveKeepAliveSettings(true, DriveKeepAliveMode::always, 4, {}).interval(), 240.0);
}

TEST(DriveKeepAliveSettingsValueTest, IsActiveOnlyWhenOnWithVolumesAndAllowedNow) {
    struct Case {
        const char* name;
        bool enabled;
        DriveKeepAliveMode mode;
        bool hasVolumes;
        bool isAwake;
        bool active;
    };
    // The conditions have to hold together. In whileAwake mode the result follows isAwake, in
    // always mode a false isAwake does not stop it, and being switched off or having no volumes
    // gives false even while awake.
    const Case cases[] = {
        {"while awake, awake", true, DriveKeepAliveMode::whileAwake, true, true, true},
        {"while awake, not awake", true, DriveKeepAliveMode::whileAwake, true, false, false},
        {"always, not awake", true, DriveKeepAliveMode::always, true, false, true},
        {"switched off", false, DriveKeepAliveMode::always, true, true, false},
        {"no volumes", true, DriveKeepAliveMode::always, false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both branches of the conditional need one type: the first deduces it from its element,
        // while the empty list has to name it.
        const DriveKeepAliveSettings settings(c.enabled, c.mode, 4,
                                              c.hasVolumes ? std::vector{kBackupDrive} : std::vector<KeptVolume>{});
        EXPECT_EQ(settings.isActive(c.isAwake), c.active);
    }
}
