#pragma once

#include "BeamwispKit/Automation/ProcessEntry.hpp"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace beamwisp {

// The decisions of the "Keep Awake While a Process Runs" window: which process the search text
// names, which one "Keep Awake" acts on, and how a row reads.
namespace ProcessPicker {

// Whether a process with the id exists, another user's too.
using ProcessProbe = std::function<bool(std::int32_t pid)>;
// `kill` with signal 0: it succeeds, or fails only because the process is another user's.
bool processExists(std::int32_t pid);

// The id typed into the search field, when it names a live process that the list does not hold
// (another user's): the query trimmed of spaces and tabs (not line breaks), read as a signed
// 32-bit decimal with an optional "+" or "-"; none for other text, overflow, 0 or less, or an id
// among `entries` (the whole list, not the filtered one).
std::optional<std::int32_t> typedPID(std::string_view query, const std::vector<ProcessEntry>& entries,
                                     const ProcessProbe& exists);

// The process "Keep Awake" acts on: the selection, else the typed id, else the only match.
std::optional<std::int32_t> resolvedPID(std::optional<std::int32_t> selection, std::optional<std::int32_t> typed,
                                        const std::vector<ProcessEntry>& filtered);

// The name of a process that is not in the list: the last component of its path, else its short
// name, else `fallback`.
std::string unlistedName(std::optional<std::string> path, std::optional<std::string> shortName,
                         std::string_view fallback);

// The CPU column: the share rounded as printf rounds ("%.0f%%"), then a percent sign.
std::string cpuText(double percent);
// What a screen reader says for it: "CPU " and the share rounded half away from zero, " percent".
std::string cpuAccessibilityLabel(double percent);

}  // namespace ProcessPicker

}  // namespace beamwisp
