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
    };
    // clang-format off
    static constexpr Row table[] = {
        {onACPower, "onACPower", std::nullopt},
        {externalDisplay, "externalDisplay", std::nullopt},
        {wifi, "wifi", ConditionPermission::location},
        {schedule, "schedule", std::nullopt},
        {app, "app", std::nullopt},
        {process, "process", std::nullopt},
        {folderBusy, "folderBusy", std::nullopt},
        {cameraOrMicrophone, "cameraOrMicrophone", std::nullopt},
        {volumeMounted, "volumeMounted", std::nullopt},
        {cpuAbove, "cpuAbove", std::nullopt},
        {audioPlaying, "audioPlaying", std::nullopt},
        {bluetoothConnected, "bluetoothConnected", ConditionPermission::bluetooth},
        {vpnConnected, "vpnConnected", std::nullopt},
        {calendarEvent, "calendarEvent", ConditionPermission::calendar},
    };
    // clang-format on
};

// What a condition is about, without its details. Its raw text is the condition's case name; it
// is never stored on its own.
class ConditionKind : public TextEnumeration<ConditionKind, ConditionKindCases> {
public:
    using TextEnumeration::TextEnumeration;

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
