#pragma once

#include "BeamwispKit/Automation/ConditionPermission.hpp"
#include "BeamwispKit/Support/TextEnumeration.hpp"

#include <cstdint>
#include <optional>
#include <string_view>

namespace beamwisp {

class Condition;

struct ConditionKindCases {
    // The order in which the rules settings list the kinds; it is not the order of Condition's cases.
    enum Case : std::uint8_t {
        onACPower,
        externalDisplay,
        wifi,
        schedule,
        app,
        process,
        folderBusy,
        cameraOrMicrophone,
        volumeMounted,
        cpuAbove,
        audioPlaying,
        bluetoothConnected,
        vpnConnected,
        calendarEvent,
    };
    struct Row {
        Case value;
        std::string_view rawValue;
        std::optional<ConditionPermission> permission;
        std::string_view title;
        std::string_view symbol;
    };
    // clang-format off
    static constexpr Row table[] = {
        {onACPower, "onACPower", std::nullopt, "On AC Power", "powerplug"},
        {externalDisplay, "externalDisplay", std::nullopt, "External Display Connected", "display.2"},
        {wifi, "wifi", ConditionPermission::location, "On a Wi-Fi Network", "wifi"},
        {schedule, "schedule", std::nullopt, "During Hours", "calendar.badge.clock"},
        {app, "app", std::nullopt, "App Running", "macwindow"},
        {process, "process", std::nullopt, "Process Running", "terminal"},
        {folderBusy, "folderBusy", std::nullopt, "Folder Busy", "folder"},
        {cameraOrMicrophone, "cameraOrMicrophone", std::nullopt, "Camera or Microphone in Use", "video"},
        {volumeMounted, "volumeMounted", std::nullopt, "Volume Mounted", "externaldrive"},
        {cpuAbove, "cpuAbove", std::nullopt, "CPU Busy", "cpu"},
        {audioPlaying, "audioPlaying", std::nullopt, "Audio Playing", "speaker.wave.2"},
        {bluetoothConnected, "bluetoothConnected", ConditionPermission::bluetooth, "Bluetooth Device Connected",
         "headphones"},
        {vpnConnected, "vpnConnected", std::nullopt, "VPN Connected", "lock.shield"},
        {calendarEvent, "calendarEvent", ConditionPermission::calendar, "Calendar Event in Progress", "calendar"},
    };
    // clang-format on
};

// What a condition is about, without its details. Its raw text is the condition's case name; it
// is never stored on its own.
class ConditionKind : public TextEnumeration<ConditionKind, ConditionKindCases> {
public:
    using TextEnumeration::TextEnumeration;

    // The name of the symbol image drawn for the kind; the interface maps it to an icon.
    constexpr std::string_view symbol() const { return row().symbol; }
    // The permission without which the application cannot read what the kind watches, if any.
    constexpr std::optional<ConditionPermission> permission() const { return row().permission; }
    // The seven kinds from cameraOrMicrophone on, which the rules settings offer as extras.
    constexpr bool isExtra() const { return static_cast<Case>(*this) > folderBusy; }
    // The condition a new condition of this kind starts as: empty texts and lists, office hours,
    // mode running, 50 % for 5 minutes, no name.
    Condition templateCondition() const;
};

}  // namespace beamwisp

template <>
struct std::hash<beamwisp::ConditionKind> : beamwisp::TextEnumerationHash<beamwisp::ConditionKind> {};
