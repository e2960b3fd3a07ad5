#pragma once

#include "BeamwispKit/Alerts/EndHook.hpp"
#include "BeamwispKit/EventHooks/EventHookTrigger.hpp"
#include "BeamwispKit/SettingsArchive/SettingField.hpp"
#include "BeamwispKit/SettingsArchive/SettingValue.hpp"
#include "Foundation/Date.hpp"

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace beamwisp {

class UserDefaults;

// What importing a settings file would write: a value for every archived key, the titles of the
// settings whose value in the file could not be used (in field order), and the export date.
struct SettingsImportPlan {
    // One setting an import changes, with the review texts of the current and the planned value.
    struct Change {
        std::string key;
        std::string title;
        std::string from;
        std::string to;
        friend bool operator==(const Change&, const Change&) = default;
    };

    // One user command an import brings in; kind is shortcut or shell, value is trimmed.
    struct Command {
        EventHookTrigger trigger;
        EndHook kind;
        std::string value;
        friend bool operator==(const Command&, const Command&) = default;
    };

    // The settings whose current value (invalid and missing values count as their default)
    // differs from the planned one, in field order. Reads the defaults, writes nothing.
    std::vector<Change> changes(const UserDefaults& defaults, std::span<const SettingField> fields) const;

    // The shortcuts and shell commands of the imported event hooks that are not already set up
    // for the same event (same kind, same text once trimmed), in trigger order. These run
    // on their own later, so the user sees every one of them before agreeing to the import.
    std::vector<Command> commandsToRun(const UserDefaults& defaults) const;

    std::map<std::string, SettingValue> values;
    std::vector<std::string> unreadable;
    std::optional<Date> exportedAt;

    friend bool operator==(const SettingsImportPlan&, const SettingsImportPlan&) = default;
};

}  // namespace beamwisp

template <>
struct std::hash<beamwisp::SettingsImportPlan::Change> {
    std::size_t operator()(const beamwisp::SettingsImportPlan::Change& change) const noexcept;
};

template <>
struct std::hash<beamwisp::SettingsImportPlan::Command> {
    std::size_t operator()(const beamwisp::SettingsImportPlan::Command& command) const noexcept;
};
