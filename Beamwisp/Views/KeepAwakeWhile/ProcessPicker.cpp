/*
 * Stateless rules that the picker's model and view model call with their current data. The id
 * typedPID finds is the second choice in resolvedPID, after the selection and before a lone match.
 * The system is asked through the probe passed in, for which processExists is the real
 * implementation.
 */
#include "Beamwisp/Views/KeepAwakeWhile/ProcessPicker.hpp"

#include "Foundation/Numbers.hpp"
#include "Foundation/Text.hpp"

#include <signal.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>

namespace beamwisp::ProcessPicker {

bool processExists(std::int32_t pid) {
    // To kill, 0 and negative ids mean process groups or every process, so they must not reach it.
    if (pid <= 0) return false;
    return ::kill(pid, 0) == 0 || errno == EPERM;
}

std::optional<std::int32_t> typedPID(std::string_view query, const std::vector<ProcessEntry>& entries,
                                     const ProcessProbe& exists) {
    const auto number = parseInt64(Text::trimmingWhitespace(query));
    // The range is checked before narrowing; otherwise 4294967297 would turn into process 1.
    if (!number || *number <= 0 || *number > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
    const auto pid = static_cast<std::int32_t>(*number);
    // A listed process already has its own row, so accepting its id here would show it twice.
    if (std::any_of(entries.begin(), entries.end(), [pid](const ProcessEntry& entry) { return entry.pid == pid; }))
        return std::nullopt;
    if (!exists(pid)) return std::nullopt;
    return pid;
}

std::optional<std::int32_t> resolvedPID(std::optional<std::int32_t> selection, std::optional<std::int32_t> typed,
                                        const std::vector<ProcessEntry>& filtered) {
    if (selection) return selection;
    if (typed) return typed;
    // With two or more matches the choice would be a guess, so there is none.
    if (filtered.size() == 1) return filtered.front().pid;
    return std::nullopt;
}

std::string unlistedName(std::optional<std::string> path, std::optional<std::string> shortName,
                         std::string_view fallback) {
    if (path) {
        auto last = std::filesystem::path(*path).filename().string();
        // A path ending in a slash has no last component: "/opt/tool/" falls through to the short
        // name.
        if (!last.empty()) return last;
    }
    if (shortName && !shortName->empty()) return *shortName;
    return std::string(fallback);
}

std::string cpuText(double percent) {
    char text[64];
    std::snprintf(text, sizeof text, "%.0f%%", percent);
    return text;
}

std::string cpuAccessibilityLabel(double percent) {
    char text[64];
    // Rounding first settles halves before printf sees them: 12.5 reads "CPU 13 percent", while
    // cpuText gives "12%" in the default rounding mode.
    std::snprintf(text, sizeof text, "CPU %.0f percent", std::round(percent));
    return text;
}

}  // namespace beamwisp::ProcessPicker
