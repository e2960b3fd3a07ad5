#pragma once

#include <compare>
#include <optional>
#include <string>
#include <string_view>

namespace beamwisp {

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
    // Reads exactly the form iso8601() writes for the years 0000 to 9999; anything else is absent.
    static std::optional<Date> fromISO8601(std::string_view text);
};

}  // namespace beamwisp
