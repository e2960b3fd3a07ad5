#pragma once

#include <optional>
#include <string_view>

// Reads a lease's time-to-live as people type it.
namespace beamwisp::DurationText {

// Whole seconds greater than 0: "300" and "300s" are seconds; anything else is a typed duration in
// minutes ("5m", "1h", "90"… as DurationParser reads them) times 60. Lowercased and trimmed of
// spaces and tabs first; absent when none of these reads.
std::optional<long long> seconds(std::string_view text);

}  // namespace beamwisp::DurationText
