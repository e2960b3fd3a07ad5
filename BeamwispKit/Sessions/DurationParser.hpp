#pragma once

#include <optional>
#include <string_view>

// Reads durations that people type: "90", "1.5", "1:30", "1h30", "90 min".
namespace beamwisp::DurationParser {

inline constexpr long long maxMinutes = 10080;  // seven days

// Whole minutes within 1...maxMinutes (halves round away from zero), or absent.
std::optional<long long> minutes(std::string_view text);

// A number as typed durations read it: the C library's reading in the C locale ("+90", "1.5",
// "1e2", "inf", "nan"), the whole text and nothing but decimal ("0x10" is no number).
std::optional<double> number(std::string_view text);

}  // namespace beamwisp::DurationParser
