#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string_view>

namespace beamwisp {

// A clock time that a person typed: "18:00", "18.00", "1800", "6pm", "6:30 PM", "7".
struct ClockTime {
    int hour = 0;    // 0...23
    int minute = 0;  // 0...59

    // Lowercased, spaces removed, "." read as ":", a trailing "am" or "pm" taken as a twelve-hour
    // time (hours 1...12, 12 counting as 0). With ":" exactly hours and two-character minutes;
    // without, four characters as hhmm or one or two as the hour. Each part is a decimal integer
    // with an optional sign. Absent for anything else or out of range.
    static std::optional<ClockTime> parse(std::string_view text);

    friend bool operator==(const ClockTime&, const ClockTime&) = default;
};

}  // namespace beamwisp

template <>
struct std::hash<beamwisp::ClockTime> {
    std::size_t operator()(const beamwisp::ClockTime& time) const noexcept;
};
