#pragma once

#include "Foundation/Locale.hpp"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Runs the user's end-of-session command once from the settings, and lists the user's shortcuts.
// Both block the calling thread until the child is over: call them off the main thread.
namespace beamwisp::EndHookTester {

inline constexpr const char* shellPath = "/bin/zsh";
inline constexpr const char* shortcutsPath = "/usr/bin/shortcuts";
// The output kept of a test; the rest is read and dropped, so a flood cannot fill memory.
inline constexpr std::size_t keptOutput = 64 * 1024;

struct Setup {
    std::string shell = shellPath;
    std::string workingFolder;                 // the user's home folder
    const char* const* environment = nullptr;  // "NAME=value" entries; nullptr: this program's
    // After this the command's process group gets SIGTERM, and SIGKILL `escalation` later, when
    // reading stops whether or not something still holds the pipe.
    std::chrono::milliseconds timeLimit = std::chrono::seconds(30);
    std::chrono::milliseconds escalation = std::chrono::seconds(2);
};

// What a test came to: the status (none when it could not start: the exit code, or the number of
// the signal that ended it), the first keptOutput bytes of standard output and standard error
// together, and whether the time limit ended it.
struct Outcome {
    std::optional<std::int32_t> status;
    std::string output;
    bool timedOut = false;
};

// Runs `command` with `/bin/zsh -l -c` in a session of its own, its input from /dev/null, with
// BEAMWISP_EVENT=session-ended and BEAMWISP_REASON=Test from Settings over the environment.
Outcome run(const std::string& command, const Setup& setup);
// The result line the settings show for a test of `command`, with the real shell, the home folder
// and the 30 s limit.
std::string runEndHookTest(const std::string& command);

// The names in the output of `shortcuts list`: split at line feeds, trimmed of spaces and tabs,
// empty ones dropped, duplicates kept, sorted as a file browser sorts names in `locale`
// (case-insensitive, digit runs by value), ties by their bytes.
std::vector<std::string> shortcutNames(std::string_view output, const Locale& locale);
// The user's shortcuts from `tool list`, sorted; empty when the tool is missing or fails.
std::vector<std::string> listShortcuts(const std::string& tool, const Locale& locale);
std::vector<std::string> listShortcuts();

}  // namespace beamwisp::EndHookTester
