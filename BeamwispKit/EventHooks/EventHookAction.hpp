#pragma once

#include "BeamwispKit/Alerts/AlertSettings.hpp"
#include "BeamwispKit/Alerts/EndHook.hpp"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

namespace beamwisp {

// What runs for one event: a shortcut or a shell command. The kind is kept as text, so a kind
// this version does not know survives reading and writing (and runs nothing). Compared and
// hashed by both fields.
struct EventHookAction {
    // The hook as it will run: its kind and its trimmed shortcut name or command.
    using Active = AlertSettings::ActiveHook;

    EventHookAction() = default;
    EventHookAction(std::string kind, std::string value) : kind(std::move(kind)), value(std::move(value)) {}
    EventHookAction(EndHook kind, std::string value) : kind(kind.rawValue()), value(std::move(value)) {}

    // shortcut or shell for those texts; none for any other text.
    EndHook hook() const;
    // Absent unless the kind is shortcut or shell and the value is not blank once white space and
    // line breaks are trimmed from its ends.
    std::optional<Active> active() const;

    std::string kind = std::string(EndHook(EndHook::none).rawValue());  // an EndHook raw value
    std::string value;                                                  // the shortcut's name or the command

    friend bool operator==(const EventHookAction&, const EventHookAction&) = default;
};

}  // namespace beamwisp

template <>
struct std::hash<beamwisp::EventHookAction> {
    std::size_t operator()(const beamwisp::EventHookAction& action) const noexcept;
};
