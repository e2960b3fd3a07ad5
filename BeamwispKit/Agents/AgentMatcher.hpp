#pragma once

#include "BeamwispKit/Agents/AgentKind.hpp"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Decides from a process's short command name and argument vector which catalogued agent, if
// any, the process is. Names compare exactly and case-sensitively; a "character" is a grapheme
// cluster.
namespace beamwisp::AgentMatcher {

// Interpreters under which an agent tool can run as a script.
inline constexpr std::array<std::string_view, 7> interpreterCommands = {"node",    "bun",    "deno", "python",
                                                                        "python3", "Python", "ruby"};
// Endings removed from a script's name, in this order and once each, before it is compared.
inline constexpr std::array<std::string_view, 5> scriptSuffixes = {".js", ".mjs", ".cjs", ".ts", ".py"};

// An interpreter's name, or one followed only by numeric characters and "." ("python3.12",
// "node22"; not "nodejs").
bool isInterpreter(std::string_view name);

// Whether the argument vector must be read before the process can be matched: for interpreters,
// and for a name that looks like a version number ("2.0.31"), under which some tools install.
bool needsArguments(std::string_view comm);

// A program's name without its folders, and without the "-" of a login shell ("-zsh" gives "zsh").
// A text with no piece between its "/" is returned as it stood after that "-".
std::string baseName(std::string_view text);

// The catalogue entry the process is, searched in `catalog` order; absent when none. `arguments`
// holds the program as element 0 and may be empty when it was not read. A program inside an
// application bundle is never an agent.
std::optional<AgentKind> match(std::string_view comm, const std::vector<std::string>& arguments,
                               const std::vector<AgentKind>& catalog);

}  // namespace beamwisp::AgentMatcher
