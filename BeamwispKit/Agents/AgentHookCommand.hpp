#pragma once

#include "BeamwispKit/Agents/AgentHookPhase.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The command line every hook of this system runs, and how a command found in a configuration
// file is recognised as one of its own. Command lines are read byte by byte, as a shell reads
// them, so that a quote followed by a combining mark still counts as a quote.
namespace beamwisp::AgentHookCommand {

// "<agent>.<phase>", as in "claude.needs-input".
std::string eventName(std::string_view agent, AgentHookPhase phase);
// The quoted tool path, " agent --event " and the event name.
std::string shell(std::string_view cli, std::string_view agent, AgentHookPhase phase);
// The text unchanged when it is non-empty and made only of ASCII letters, digits and "/._-+@:";
// otherwise the whole text in single quotes, each "'" written as "'\''". The result always reads
// back as the text in a POSIX shell.
std::string shellQuote(std::string_view text);
// The Codex notify program and its arguments; the message the agent appends becomes the event's.
std::vector<std::string> codexArguments(std::string_view cli);
// The first word of a command line, quotes and backslashes resolved, and the rest of the line
// from the space or tab that ended the word. Only leading spaces are skipped, not tabs.
std::pair<std::string, std::string> splitFirstWord(std::string_view command);
// Whether the command runs this system's tool ("beamwisp" or ".../beamwisp") with an agent event.
bool isBeamwisp(std::string_view command);
// The tool path of one of this system's commands; absent for any other command.
std::optional<std::string> program(std::string_view command);

}  // namespace beamwisp::AgentHookCommand
