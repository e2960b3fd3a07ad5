#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace beamwisp {

// One coding-agent tool that the system recognises in the process table. Identified by `id`;
// compared and hashed over all five fields.
struct AgentKind {
    std::string id;                           // short id: settings keys, hook event names, holder texts ("claude")
    std::string name;                         // display name ("Claude Code")
    std::vector<std::string> executables;     // command names of the tool as a program of its own
    std::vector<std::string> packageMarkers;  // texts in the path of its script under an interpreter
    std::vector<std::string> modules;         // modules that run it with an interpreter's "-m"

    // The eleven known tools. The order decides wherever several entries could match a process.
    static const std::vector<AgentKind>& catalog();
    // The first entry whose id is exactly `id` (case-sensitive); absent otherwise.
    static std::optional<AgentKind> named(std::string_view id);

    friend bool operator==(const AgentKind&, const AgentKind&) = default;
};

}  // namespace beamwisp

template <>
struct std::hash<beamwisp::AgentKind> {
    std::size_t operator()(const beamwisp::AgentKind& kind) const noexcept;
};
