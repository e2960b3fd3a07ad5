/*
 * Pins the texts of the automation enumerations, the titles of two of them, and the Bluetooth
 * authorization that permits reading. Each call of expectRawValues lists values with their texts,
 * followed by texts that belong to no value, such as one in the wrong case.
 */
#include "BeamwispKit/Automation/AppWatchMode.hpp"
#include "BeamwispKit/Automation/BluetoothAuthorization.hpp"
#include "BeamwispKit/Automation/ConditionPermission.hpp"
#include "BeamwispKit/Automation/RuleMatch.hpp"
#include "BeamwispKit/Automation/SystemSignal.hpp"

#include "support/TextEnumerationTesting.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace beamwisp;

TEST(AutomationEnumerationsTest, StoredTextsRoundTrip) {
    test::expectRawValues<ConditionPermission>({{ConditionPermission::location, "location"},
                                                {ConditionPermission::calendar, "calendar"},
                                                {ConditionPermission::bluetooth, "bluetooth"}},
                                               {"Location", "camera"});
    // These texts stand in saved configurations as the mode of apps, so renaming one would make
    // stored items unreadable.
    test::expectRawValues<AppWatchMode>({{AppWatchMode::running, "running"}, {AppWatchMode::frontmost, "frontmost"}},
                                        {"Running", "front"});
    // Titles are separate from the stored texts: frontmost is shown as "In Front", so a title
    // cannot serve as a key.
    EXPECT_EQ(test::titles<AppWatchMode>(), (std::vector<std::string>{"Running", "In Front"}));
    // The rejected "every" is a plausible word for all, but a stored rule that uses it counts as
    // unreadable.
    test::expectRawValues<RuleMatch>({{RuleMatch::any, "any"}, {RuleMatch::all, "all"}}, {"Any", "every"});
    EXPECT_EQ(test::titles<RuleMatch>(), (std::vector<std::string>{"Any", "All"}));
    test::expectRawValues<SystemSignal>(
        {
            {SystemSignal::power, "power"},
            {SystemSignal::wifi, "wifi"},
            {SystemSignal::displays, "displays"},
            {SystemSignal::apps, "apps"},
            {SystemSignal::processes, "processes"},
            {SystemSignal::folders, "folders"},
            {SystemSignal::camera, "camera"},
            {SystemSignal::microphone, "microphone"},
            {SystemSignal::volumes, "volumes"},
            {SystemSignal::cpu, "cpu"},
            {SystemSignal::audio, "audio"},
            {SystemSignal::bluetooth, "bluetooth"},
            {SystemSignal::vpn, "vpn"},
            {SystemSignal::calendar, "calendar"},
            {SystemSignal::clock, "clock"},
        },
        {"Power", "time"});
}

TEST(AutomationEnumerationsTest, OnlyAnAllowedBluetoothCanBeRead) {
    // An undecided authorization counts like a refusal, so reading has to wait until access is
    // allowed.
    EXPECT_FALSE(mayRead(BluetoothAuthorization::notDetermined));
    EXPECT_TRUE(mayRead(BluetoothAuthorization::allowed));
    EXPECT_FALSE(mayRead(BluetoothAuthorization::denied));
}
