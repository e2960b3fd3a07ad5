/*
 * Pins down SystemSnapshot as a plain value: what a default one holds, which fields count in
 * equality and std::hash, and how its containers and texts compare. Fields are assigned directly,
 * so no live system state affects the results. Wherever two snapshots are expected to be equal,
 * their hashes are compared as well, because equal values with different hashes would break
 * lookups in unordered containers.
 */
#include "BeamwispKit/Automation/SystemSnapshot.hpp"

#include "support/FieldChanges.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace beamwisp;

TEST(SystemSnapshotTest, TheEmptySnapshotHasNothing) {
    const SystemSnapshot empty;
    EXPECT_FALSE(empty.onACPower);
    // Absent is tested as std::nullopt, which is a different state from an empty text.
    EXPECT_EQ(empty.wifiSSID, std::nullopt);
    EXPECT_EQ(empty.frontmostApp, std::nullopt);
    EXPECT_TRUE(empty.runningApps.empty());
    EXPECT_TRUE(empty.processNames.empty());
    EXPECT_TRUE(empty.busyFolders.empty());
    EXPECT_TRUE(empty.volumes.empty());
    EXPECT_TRUE(empty.cpu.samples.empty());
    EXPECT_TRUE(empty.bluetoothDevices.empty());
    EXPECT_EQ(empty, SystemSnapshot());
    EXPECT_EQ(std::hash<SystemSnapshot>{}(empty), std::hash<SystemSnapshot>{}(SystemSnapshot()));
}

TEST(SystemSnapshotTest, EveryFieldTakesPartInEqualityAndHash) {
    // Starts from the empty snapshot and changes one field per lambda, so a field left out of the
    // comparison shows up by itself. The SSID goes from nullopt to "", so an empty name must
    // differ from no name. A field added to SystemSnapshot needs its own lambda here, or nothing
    // checks it.
    test::expectEveryFieldCounts<SystemSnapshot>(
        SystemSnapshot(),
        {
            [](SystemSnapshot& s) { s.onACPower = true; },
            [](SystemSnapshot& s) { s.wifiSSID = ""; },
            [](SystemSnapshot& s) { s.externalDisplay = true; },
            [](SystemSnapshot& s) { s.runningApps.insert("org.example.Editor"); },
            [](SystemSnapshot& s) { s.frontmostApp = "org.example.Editor"; },
            [](SystemSnapshot& s) { s.processNames.insert("rsync"); },
            [](SystemSnapshot& s) { s.busyFolders.insert("/srv"); },
            [](SystemSnapshot& s) { s.cameraInUse = true; },
            [](SystemSnapshot& s) { s.microphoneInUse = true; },
            [](SystemSnapshot& s) {
                s.volumes.push_back({"Backup", false});
            },
            [](SystemSnapshot& s) { s.cpu.add(50, Date{}); },
            [](SystemSnapshot& s) { s.audioPlaying = true; },
            [](SystemSnapshot& s) { s.bluetoothDevices.push_back("Keyboard"); },
            [](SystemSnapshot& s) { s.vpnConnected = true; },
            [](SystemSnapshot& s) { s.inCalendarEvent = true; },
        },
        true);
}

TEST(SystemSnapshotTest, SetsCompareAsSetsAndListsInOrder) {
    SystemSnapshot a;
    a.runningApps = {"x", "y"};
    a.volumes = {{"A", false}, {"B", true}};
    a.bluetoothDevices = {"K", "M"};
    SystemSnapshot b;
    // Same two apps in the opposite order: runningApps must not notice.
    b.runningApps = {"y", "x"};
    b.volumes = {{"A", false}, {"B", true}};
    b.bluetoothDevices = {"K", "M"};
    EXPECT_EQ(a, b);
    EXPECT_EQ(std::hash<SystemSnapshot>{}(a), std::hash<SystemSnapshot>{}(b));
    // Copies b, already proven equal to a, so the swapped order is the sole difference.
    SystemSnapshot devicesSwapped = b;
    devicesSwapped.bluetoothDevices = {"M", "K"};
    EXPECT_NE(a, devicesSwapped);
    SystemSnapshot volumesSwapped = b;
    volumesSwapped.volumes = {{"B", true}, {"A", false}};
    EXPECT_NE(a, volumesSwapped);
    // Two spellings of one name are one text.
    SystemSnapshot composed;
    // One code point, U+00E9, here against "e" plus the combining accent U+0301 below. The bytes
    // differ, so a bytewise comparison or hash would fail, both for the SSID and for the elements
    // of the processNames set.
    composed.wifiSSID = "Caf\u00e9";
    composed.processNames = {"caf\u00e9"};
    SystemSnapshot decomposed;
    decomposed.wifiSSID = "Cafe\u0301";
    decomposed.processNames = {"cafe\u0301"};
    EXPECT_EQ(composed, decomposed);
    EXPECT_EQ(std::hash<SystemSnapshot>{}(composed), std::hash<SystemSnapshot>{}(decomposed));
}

TEST(SystemSnapshotTest, VolumesCompareByNameAndKind) {
    EXPECT_NE((MountedVolume{"Backup", true}), (MountedVolume{"Backup", false}));
    EXPECT_NE((MountedVolume{"Backup", true}), (MountedVolume{"backup", true}));
    EXPECT_EQ((MountedVolume{"Backup", true}), (MountedVolume{"Backup", true}));
}
