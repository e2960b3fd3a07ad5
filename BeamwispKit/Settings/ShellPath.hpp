#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

// How the application learns the PATH of the user's login shell, and the note it shows after
// linking the command-line tool into "~/.local/bin".
namespace beamwisp::ShellPath {

// Printed by the probe in front of the PATH.
inline constexpr std::string_view marker = "__BEAMWISP_PATH__=";
// Arguments for the login shell: login, interactive, and a command that prints the marker and
// the shell's own $PATH on one line.
inline constexpr std::array<std::string_view, 2> probeArguments = {
    "-lic",
    R"(printf '%s\n' "__BEAMWISP_PATH__=$PATH")",
};

// The shell named by $SHELL when it is an absolute path to zsh or bash; else "/bin/zsh".
std::string probeShell(std::optional<std::string_view> fromEnvironment);

// The text after the marker on the last line that holds it; absent when no line does. Whatever
// the shell prints before (greetings, warnings) is ignored.
std::optional<std::string> parse(std::string_view output);

// Whether an entry of the PATH, trailing slashes aside, is exactly <home>/.local/bin. Shells do
// not expand "~" or "$HOME" inside PATH when they search for a command, so such literal entries
// do not count.
bool includesLocalBin(std::string_view path, std::string_view home);

// The note after linking the tool: a hint when the PATH is unknown, a warning when it lacks the
// folder, nothing when it has it.
std::optional<std::string> installNote(std::optional<std::string_view> shellPath, std::string_view home);

}  // namespace beamwisp::ShellPath
