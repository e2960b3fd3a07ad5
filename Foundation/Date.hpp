#pragma once

#include <compare>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace beamwisp {

// The zone designators that reading ISO 8601 text takes: "Z" only, or also an offset "+hh:mm" or
// "-hh:mm" (hours up to 23, minutes up to 59), which is taken off to give the instant.
enum class ISO8601Zone { utcOnly, utcOrOffset };

// An absolute instant: seconds since 2001-01-01 00:00:00 UTC. Equality is exact, so the
// value must survive every stored form bit for bit; convert to Unix time only at OS calls.
struct Date {
    double secondsSinceReferenceDate = 0;

    static constexpr double unixOffset = 978307200.0;  // seconds from 1970-01-01 to 2001-01-01

    // The platform's distant past, 0001-01-01 in the Julian calendar: earlier than any clock's date.
    static constexpr Date distantPast() { return Date{-63114076800.0}; }

    static constexpr Date fromUnix(double unixSeconds) { return Date{unixSeconds - unixOffset}; }
    constexpr double unixSeconds() const { return secondsSinceReferenceDate + unixOffset; }

    constexpr Date adding(double seconds) const { return Date{secondsSinceReferenceDate + seconds}; }
    constexpr double secondsSince(Date other) const {
        return secondsSinceReferenceDate - other.secondsSinceReferenceDate;
    }

    friend constexpr auto operator<=>(Date, Date) = default;
    friend constexpr bool operator==(Date, Date) = default;

    // "2024-06-14T09:41:00Z": UTC, whole seconds (the fraction is dropped, rounding down).
    std::string iso8601() const;
    // Reads "YYYY-MM-DDTHH:MM:SS" and a zone designator. The instant must lie in the years 0000 to
    // 9999 in UTC, offset taken off, so that its own text reads back; anything else is absent.
    static std::optional<Date> fromISO8601(std::string_view text, ISO8601Zone zone = ISO8601Zone::utcOnly);
};

inline constexpr double secondsPerMinute = 60;

}  // namespace beamwisp

// Equal dates hash alike (0 and -0 included), so a Date can key an unordered container.
template <>
struct std::hash<beamwisp::Date> {
    std::size_t operator()(beamwisp::Date date) const noexcept {
        return std::hash<double>{}(date.secondsSinceReferenceDate);
    }
};
