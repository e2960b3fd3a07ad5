/*
 * Pins down the fixed facts about the kinds of condition: their stored texts and order, the
 * permission a kind needs, whether it is an extra, and the condition a new entry starts from. The
 * tables name the kinds one by one, so a new kind needs a row in both. A template must lead back
 * to the kind that made it.
 */
#include "BeamwispKit/Automation/ConditionKind.hpp"
#include "BeamwispKit/Automation/Condition.hpp"

#include "support/TextEnumerationTesting.hpp"

#include <gtest/gtest.h>

#include <optional>

using namespace beamwisp;

TEST(ConditionKindTest, ListsTheKindsInTheSettingsOrder) {
    // The second list holds near misses of the raw values: empty, in another case, with a trailing
    // space or cut short. Raw values are therefore exact texts, and changing one would break what
    // was stored under it.
    test::expectRawValues<ConditionKind>(
        {
            {ConditionKind::onACPower, "onACPower"},
            {ConditionKind::externalDisplay, "externalDisplay"},
            {ConditionKind::wifi, "wifi"},
            {ConditionKind::schedule, "schedule"},
            {ConditionKind::app, "app"},
            {ConditionKind::process, "process"},
            {ConditionKind::folderBusy, "folderBusy"},
            {ConditionKind::cameraOrMicrophone, "cameraOrMicrophone"},
            {ConditionKind::volumeMounted, "volumeMounted"},
            {ConditionKind::cpuAbove, "cpuAbove"},
            {ConditionKind::audioPlaying, "audioPlaying"},
            {ConditionKind::bluetoothConnected, "bluetoothConnected"},
            {ConditionKind::vpnConnected, "vpnConnected"},
            {ConditionKind::calendarEvent, "calendarEvent"},
        },
        {"", "WiFi", "wifi ", "onacpower", "cpu"});
}

namespace {

struct KindCase {
    ConditionKind kind;
    std::optional<ConditionPermission> permission;
    bool isExtra;
    Condition templateCondition;
};

}  // namespace

TEST(ConditionKindTest, PermissionExtrasAndTemplates) {
    using C = Condition;
    // The first seven kinds are not extras and the last seven are. Only Wi-Fi, Bluetooth and the
    // calendar name a permission; the camera and microphone kind names none. Templates may be
    // unfinished: the blank application, process and folder here do not pass Condition::isComplete
    // until they are filled in, whereas the schedule and the CPU load start with usable values.
    const KindCase cases[] = {
        {ConditionKind::onACPower, std::nullopt, false, C::OnACPower{}},
        {ConditionKind::externalDisplay, std::nullopt, false, C::ExternalDisplay{}},
        {ConditionKind::wifi, ConditionPermission::location, false, C::Wifi{}},
        {ConditionKind::schedule, std::nullopt, false, C::Schedule{ScheduleWindow::officeHours()}},
        {ConditionKind::app, std::nullopt, false, C::App{"", "", AppWatchMode::running}},
        {ConditionKind::process, std::nullopt, false, C::Process{""}},
        {ConditionKind::folderBusy, std::nullopt, false, C::FolderBusy{""}},
        {ConditionKind::cameraOrMicrophone, std::nullopt, true, C::CameraOrMicrophone{}},
        {ConditionKind::volumeMounted, std::nullopt, true, C::VolumeMounted{}},
        {ConditionKind::cpuAbove, std::nullopt, true, C::CPUAbove{50, 5}},
        {ConditionKind::audioPlaying, std::nullopt, true, C::AudioPlaying{}},
        {ConditionKind::bluetoothConnected, ConditionPermission::bluetooth, true, C::BluetoothConnected{}},
        {ConditionKind::vpnConnected, std::nullopt, true, C::VPNConnected{}},
        {ConditionKind::calendarEvent, ConditionPermission::calendar, true, C::CalendarEvent{}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.kind.rawValue()));
        EXPECT_EQ(c.kind.permission(), c.permission);
        EXPECT_EQ(c.kind.isExtra(), c.isExtra);
        EXPECT_EQ(c.kind.templateCondition(), c.templateCondition);
        // Guards against a template built for the wrong kind, which would turn a newly chosen
        // condition into another one.
        EXPECT_EQ(c.kind.templateCondition().kind(), c.kind);
    }
}
