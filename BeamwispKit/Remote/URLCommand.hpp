#pragma once

#include "BeamwispKit/Sessions/AwakeDuration.hpp"
#include "Foundation/Calendar.hpp"
#include "Foundation/Date.hpp"

#include <cstddef>
#include <functional>
#include <optional>
#include <string_view>

namespace beamwisp {

// A start, stop, toggle or extend command, as the "beamwisp" URL scheme carries it and as the
// other outside entry points express theirs. Compared and hashed by case and payload.
class URLCommand {
public:
    enum class Kind { start, stop, toggle, extend };

    static constexpr std::string_view scheme = "beamwisp";

    // No duration: the default one. No display wish: the running session's choice, or else the
    // user's keep-display setting.
    static URLCommand start(std::optional<AwakeDuration> duration, std::optional<bool> display) {
        return URLCommand(Kind::start, duration, display, 0);
    }
    static URLCommand stop() { return URLCommand(Kind::stop, std::nullopt, std::nullopt, 0); }
    static URLCommand toggle(std::optional<bool> display) { return URLCommand(Kind::toggle, std::nullopt, display, 0); }
    // Adjusts the manual session by this many minutes (see SessionAdjust).
    static URLCommand extend(long long minutes) {
        return URLCommand(Kind::extend, std::nullopt, std::nullopt, minutes);
    }

    Kind kind() const { return m_kind; }
    // The payload of start; absent for the other cases.
    const std::optional<AwakeDuration>& duration() const { return m_duration; }
    // The payload of start and toggle; absent for the other cases.
    std::optional<bool> display() const { return m_display; }
    // The payload of extend; absent for the other cases.
    std::optional<long long> minutes() const;

    // The command a URL names, or absent when it names none. The scheme is compared without
    // case; the verb is the host, else the path, without its surrounding "/" and lowercased
    // ("start", "on", "activate"; "stop", "off", "deactivate"; "toggle"; "extend", "adjust").
    // Query names are lowercased and the last occurrence wins; values are percent-decoded and
    // "+" stays literal. Start takes the first of "until" (a clock time: the next such time after
    // now in the calendar), "hours"/"minutes" (numbers, an unreadable one counting as 0, the
    // rounded total within 1...10080), "duration" (typed-duration text) and "indefinitely";
    // extend needs "minutes" as a decimal integer, non-zero and at most 10080 either way.
    static std::optional<URLCommand> parse(std::string_view url, Date now, const Calendar& calendar);

    friend bool operator==(const URLCommand&, const URLCommand&) = default;

private:
    URLCommand(Kind kind, std::optional<AwakeDuration> duration, std::optional<bool> display, long long minutes)
        : m_kind(kind),
          m_duration(duration),
          m_display(display),
          m_minutes(minutes) {}

    // Payloads of other cases stay absent or 0, so the defaulted == compares by case and payload.
    Kind m_kind;
    std::optional<AwakeDuration> m_duration;
    std::optional<bool> m_display;
    long long m_minutes;
};

}  // namespace beamwisp

template <>
struct std::hash<beamwisp::URLCommand> {
    std::size_t operator()(const beamwisp::URLCommand& command) const noexcept;
};
