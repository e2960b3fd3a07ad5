#pragma once

#include "BeamwispKit/Agents/AgentHookEdit.hpp"
#include "BeamwispKit/Agents/AgentHookStatus.hpp"
#include "BeamwispKit/Agents/AgentHookTarget.hpp"

#include <optional>
#include <string>
#include <string_view>

// Decides what an agent's configuration text says about this system's hooks, and what it must
// become to connect or disconnect them. Text in, text out: the installer does the file work.
// JSON files are edited as order-keeping values, so whatever the user or the tool wrote keeps
// its order, its number texts and its indentation; only this system's own entries (any command
// that runs its tool with an agent event, whatever the tool's path) are added, renewed or
// removed. Codex's TOML file goes to CodexNotify.
namespace beamwisp::AgentHookEditor {

// `text` is absent when there is no file; `installed` tells whether the tool is set up. Never
// throws: a file that cannot be edited is `blocked`, with the reason.
AgentHookStatus status(const AgentHookTarget& target, const std::optional<std::string>& text, bool installed,
                       std::string_view cli);
// Installs this system's hooks, or renews them for a new tool path; throws AgentHookError.
AgentHookEdit connect(const AgentHookTarget& target, const std::optional<std::string>& text, std::string_view cli);
// Removes this system's hooks; throws AgentHookError.
AgentHookEdit disconnect(const AgentHookTarget& target, const std::optional<std::string>& text);

// Whether the text holds any hook of this system, for any tool path.
bool holdsOwnHooks(const AgentHookTarget& target, const std::string& text);

}  // namespace beamwisp::AgentHookEditor
