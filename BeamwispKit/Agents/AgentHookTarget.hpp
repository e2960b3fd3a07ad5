#pragma once

#include "BeamwispKit/Agents/AgentHookPhase.hpp"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace beamwisp {

// One hook event of an agent tool that the system listens to, and the phase it reports.
// Compared and hashed over all three fields.
struct AgentHookBinding {
    std::string event;  // the tool's event name, compared exactly wherever it is looked up
    AgentHookPhase phase;
    std::optional<std::string> matcher{};  // written as the entry's "matcher"

    friend bool operator==(const AgentHookBinding&, const AgentHookBinding&) = default;
};

// One agent tool whose configuration file the system edits to install its hooks. Identified by
// `id`; compared and hashed over all six fields.
struct AgentHookTarget {
    // The shape the hooks take in the file. Compared by case and timeout.
    struct Format {
        enum class Kind {
            nestedJSON,   // "hooks" → event → entries holding a "hooks" list of commands
            flatJSON,     // "hooks" → event → {"command": …} entries; a new file carries "version": 1
            ownFile,      // a JSON file of this system alone
            codexNotify,  // one top-level `notify` line in a TOML file
        };

        static Format nestedJSON(std::optional<int> timeout) { return {Kind::nestedJSON, timeout}; }
        static Format flatJSON() { return {Kind::flatJSON}; }
        static Format ownFile() { return {Kind::ownFile}; }
        static Format codexNotify() { return {Kind::codexNotify}; }

        Kind kind;
        std::optional<int> timeout{};  // nestedJSON only: each command's "timeout"

        friend bool operator==(const Format&, const Format&) = default;
    };

    std::string id;          // the agent's catalogue id; also the agent part of its event names
    std::string name;        // display name
    std::string configPath;  // relative to the home folder
    std::string folder;      // the tool's own folder, relative to the home folder: present when set up
    Format format;
    std::vector<AgentHookBinding> bindings;  // in the order hooks are written

    static const AgentHookTarget& claude();
    static const AgentHookTarget& codex();
    static const AgentHookTarget& gemini();
    static const AgentHookTarget& cursor();
    static const AgentHookTarget& copilot();
    // The five targets, in the order above.
    static const std::vector<AgentHookTarget>& all();
    // The target whose id is exactly `id`; absent otherwise.
    static std::optional<AgentHookTarget> named(std::string_view id);

    // "~/" and the configuration path: how every text for the user names the file.
    std::string displayPath() const { return "~/" + configPath; }
    // The bindings' event names, in binding order: what a connect reports as added.
    std::vector<std::string> events() const;
    // Whether any binding reports that the agent waits for the user.
    bool reportsNeedsInput() const;

    friend bool operator==(const AgentHookTarget&, const AgentHookTarget&) = default;
};

}  // namespace beamwisp

template <>
struct std::hash<beamwisp::AgentHookBinding> {
    std::size_t operator()(const beamwisp::AgentHookBinding& binding) const noexcept;
};

template <>
struct std::hash<beamwisp::AgentHookTarget::Format> {
    std::size_t operator()(const beamwisp::AgentHookTarget::Format& format) const noexcept;
};

template <>
struct std::hash<beamwisp::AgentHookTarget> {
    std::size_t operator()(const beamwisp::AgentHookTarget& target) const noexcept;
};
