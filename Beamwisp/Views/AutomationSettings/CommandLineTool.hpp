#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace beamwisp {

// The command-line tool's link in the user's "~/.local/bin": the `beamwisp` program of this copy,
// linked as "<home>/.local/bin/beamwisp". Only a symbolic link is ever replaced or removed: the
// link is read, never followed, and a file or folder of that name is left alone. Main thread (it
// is quick file work); `loginShellPath` blocks and runs off it.
class CommandLineTool {
public:
    static constexpr std::string_view existsMessage =
        "~/.local/bin/beamwisp already exists and isn't Beamwisp's. Remove it first.";
    static constexpr std::string_view installFailure = "Couldn't install the tool: ";
    static constexpr std::string_view removeFailure = "Couldn't remove the tool: ";

    // `home` is the user's home folder, `tool` the absolute path of this copy's `beamwisp`.
    CommandLineTool(std::filesystem::path home, std::filesystem::path tool);

    const std::filesystem::path& home() const { return m_home; }
    const std::filesystem::path& tool() const { return m_tool; }
    // <home>/.local/bin/beamwisp and its folder.
    std::filesystem::path link() const;
    std::filesystem::path linkFolder() const;

    // The tool is an executable regular file.
    bool isCommandLineToolBundled() const;
    // A symbolic link is at the link's place whose text is the tool's path exactly (not resolved).
    bool isCommandLineToolInstalled() const;
    // Makes "~/.local/bin" as needed and puts the link there, in place of any symbolic link of that
    // name (broken or pointing elsewhere) in one step; refuses a file or folder of that name with
    // existsMessage. Nothing on success, else the message to show, ending with the failing call's
    // error text.
    std::optional<std::string> installCommandLineTool() const;
    // Removes the link only while it is ours (isCommandLineToolInstalled); nothing on success or
    // when there was nothing of ours to remove, else the message to show.
    std::optional<std::string> uninstallCommandLineTool() const;

private:
    std::filesystem::path m_home;
    std::filesystem::path m_tool;
};

// The PATH that the user's login shell sets up: the shell ShellPath::probeShell picks from
// `shellVariable` (the value of SHELL, absent when unset), run with ShellPath::probeArguments and
// `environment` ("NAME=value" entries, the whole environment), its output read until it ends or
// `deadline` passes, then parsed with ShellPath::parse. Absent when the shell could not be started
// or printed no marker. Blocks: call it off the main thread.
std::optional<std::string> loginShellPath(std::optional<std::string_view> shellVariable,
                                          std::vector<std::string> environment,
                                          std::chrono::milliseconds deadline = std::chrono::seconds(3));
// The same for this program: its SHELL and its whole environment.
std::optional<std::string> loginShellPath();

}  // namespace beamwisp
