/*
 * Chooses a shell to ask for its PATH, extracts the answer from the output and words the note
 * shown after installing. parse depends on the marker that probeArguments makes the shell print,
 * so the two spellings in the header must match. Its result, absent when no marker was found, is
 * the kind of value installNote takes.
 */
#include "BeamwispKit/Settings/ShellPath.hpp"

#include "BeamwispKit/Support/Splitting.hpp"

#include <algorithm>
#include <vector>

namespace beamwisp::ShellPath {

std::string probeShell(std::optional<std::string_view> fromEnvironment) {
    if (fromEnvironment && fromEnvironment->starts_with("/") &&
        (fromEnvironment->ends_with("/zsh") || fromEnvironment->ends_with("/bash"))) {
        return std::string(*fromEnvironment);
    }
    return "/bin/zsh";
}

std::optional<std::string> parse(std::string_view output) {
    const std::vector<std::string> lines = nonEmptyLines(output);
    // Searched from the end, so the last marked line wins over earlier ones.
    for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
        const auto found = line->find(marker);
        // The marker may stand anywhere in the line, so text printed before it without a line
        // break does no harm.
        if (found != std::string::npos) return line->substr(found + marker.size());
    }
    return std::nullopt;
}

bool includesLocalBin(std::string_view path, std::string_view home) {
    // Drops one trailing slash so that "/home/u/" and "/home/u" both give "/home/u/.local/bin".
    if (home.ends_with('/')) home.remove_suffix(1);
    const std::string localBin = std::string(home) + "/.local/bin";
    const auto entries = splitOmittingEmpty(path, ":");
    // Stops at one character so that the root entry "/" stays itself.
    return std::any_of(entries.begin(), entries.end(), [&](std::string_view entry) {
        while (entry.size() > 1 && entry.ends_with('/')) entry.remove_suffix(1);
        return entry == localBin;
    });
}

std::optional<std::string> installNote(std::optional<std::string_view> shellPath, std::string_view home) {
    if (!shellPath) return "Installed in ~/.local/bin. If beamwisp isn't found, add that folder to your PATH.";
    if (includesLocalBin(*shellPath, home)) return std::nullopt;
    return "Installed. Your shell's PATH doesn't include ~/.local/bin yet; add it to use beamwisp.";
}

}  // namespace beamwisp::ShellPath
