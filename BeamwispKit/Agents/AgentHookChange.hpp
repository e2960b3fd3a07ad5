#pragma once

#include "BeamwispKit/Agents/LineDiff.hpp"
#include "BeamwispKit/Support/TextEnumeration.hpp"
#include "Foundation/Date.hpp"
#include "Foundation/PropertyList.hpp"
#include "Foundation/UUID.hpp"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace beamwisp {

struct AgentHookChangeActionCases {
    enum Case : std::uint8_t { connect, disconnect, undo };
    static constexpr RawTextCase<Case> table[] = {
        {connect, "connect"},
        {disconnect, "disconnect"},
        {undo, "undo"},
    };
};

// What one connect, disconnect or undo did to one agent configuration file: the bytes before and
// after, for its summary sentence, its line diff and a later undo. Kept in memory only.
// Compared and hashed over all fields; identified by `id`.
struct AgentHookChange {
    class Action : public TextEnumeration<Action, AgentHookChangeActionCases> {
    public:
        using TextEnumeration::TextEnumeration;
    };

    UUID id;
    std::string agentID;  // the hook target's id
    Action action;
    std::string path;                               // the file as the installer addressed it
    std::string displayPath;                        // with "~" for the home folder
    std::optional<Data> before{};                   // absent: there was no file
    std::optional<Data> after{};                    // absent: the change left no file
    std::optional<std::filesystem::path> backup{};  // the timestamped copy the change made
    std::vector<std::string> added{};               // hook names as the editor reports them
    std::vector<std::string> removed{};
    Date date;

    // One sentence for the user, such as "Added 5 hooks to ~/.claude/settings.json.".
    std::string summary() const;
    // The line diff of the file's text before and after, with two lines of context.
    std::vector<DiffLine> diff() const;

    friend bool operator==(const AgentHookChange&, const AgentHookChange&) = default;
};

}  // namespace beamwisp

template <>
struct std::hash<beamwisp::AgentHookChange::Action> : beamwisp::TextEnumerationHash<beamwisp::AgentHookChange::Action> {
};

template <>
struct std::hash<beamwisp::AgentHookChange> {
    std::size_t operator()(const beamwisp::AgentHookChange& change) const noexcept;
};
