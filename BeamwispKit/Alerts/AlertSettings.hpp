#pragma once

#include "BeamwispKit/Alerts/EndAction.hpp"
#include "BeamwispKit/Alerts/EndHook.hpp"

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>

namespace beamwisp {

class UserDefaults;

// The settings of the session alerts and of what happens when a session ends. Compared and
// hashed over all fields.
struct AlertSettings {
    // How long before a timed session's end the ending-soon alert fires.
    static constexpr double endingSoonLead = 300;
    // The reminder intervals offered, in hours.
    static constexpr std::array<int, 4> reminderChoices = {1, 2, 4, 8};

    // The end hook as it will run: its kind and its trimmed shortcut name or command.
    struct ActiveHook {
        EndHook kind;
        std::string value;
        friend bool operator==(const ActiveHook&, const ActiveHook&) = default;
    };

    // reminderHours is clamped to 1...24.
    AlertSettings(bool endingSoon, bool reminder, int reminderHours, bool safety, EndAction endAction, EndHook endHook,
                  std::string endShortcut, std::string endCommand);

    // Reads the eight alert keys; a missing value, or one of another kind (an integer where a
    // Boolean belongs, an unknown raw text), reads as the registered default. Never writes.
    static AlertSettings read(const UserDefaults& defaults);

    // The configured end hook; absent for none, and for a shortcut name or command that is blank
    // once white space and line breaks are trimmed from its ends.
    std::optional<ActiveHook> activeHook() const;

    bool endingSoon;
    bool reminder;
    int reminderHours;  // 1...24
    bool safety;        // notify when a safety pause begins
    EndAction endAction;
    EndHook endHook;
    std::string endShortcut;
    std::string endCommand;

    friend bool operator==(const AlertSettings&, const AlertSettings&) = default;
};

}  // namespace beamwisp

template <>
struct std::hash<beamwisp::AlertSettings> {
    std::size_t operator()(const beamwisp::AlertSettings& settings) const noexcept;
};
