#pragma once

#include "Foundation/Calendar.hpp"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace beamwisp {

// One running process, as the process picker shows it. Identified by its pid; compared and hashed
// over all fields (texts canonically, the CPU share as a number).
struct ProcessEntry {
    std::int32_t pid = 0;
    std::string name;                    // the short name the process table reports
    std::string path;                    // the executable's full path; empty when unreadable
    std::vector<std::string> arguments;  // after the program name
    std::optional<double> cpuPercent;    // share of one core in percent; absent until measured

    std::int32_t id() const { return pid; }

    // The path (or the name when the path is empty) and the arguments, joined by single spaces.
    std::string commandLine() const;

    // The entries that match the query, ordered for display. The query is trimmed of horizontal
    // white space and lower-cased; an empty one keeps every entry. An entry matches when its
    // lower-cased name holds the query, its pid reads exactly as the query, or its lower-cased
    // command line holds it. Entries whose CPU shares (absent counts as 0) lie 0.5 or more apart
    // come busier first; closer ones by name in the locale's case-insensitive order, then by pid.
    static std::vector<ProcessEntry> filter(const std::vector<ProcessEntry>& entries, std::string_view query,
                                            const Locale& locale);
    // The same in the user's current locale (UserContext).
    static std::vector<ProcessEntry> filter(const std::vector<ProcessEntry>& entries, std::string_view query);

    // The CPU share in percent of one core between two readings of a process's CPU time (user plus
    // system, nanoseconds) taken `elapsed` seconds apart; 0 when no time passed or the CPU time
    // went backwards. Not clamped: two busy cores read 200.
    static double cpuPercentBetween(std::uint64_t previousNanos, std::uint64_t currentNanos, double elapsed);

    friend bool operator==(const ProcessEntry& a, const ProcessEntry& b);
};

}  // namespace beamwisp

template <>
struct std::hash<beamwisp::ProcessEntry> {
    std::size_t operator()(const beamwisp::ProcessEntry& entry) const noexcept;
};
