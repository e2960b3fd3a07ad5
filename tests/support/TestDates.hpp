#pragma once

#include "Foundation/Calendar.hpp"
#include "Foundation/Date.hpp"

#include <stdexcept>
#include <string>
#include <string_view>

namespace beamwisp::test {

// A fixed instant written as "2024-06-14T13:41:00Z"; a typo fails the test loudly.
inline Date utcDate(std::string_view iso) {
    if (const auto date = Date::fromISO8601(iso)) return *date;
    throw std::invalid_argument("not an ISO 8601 date: " + std::string(iso));
}

// An instant on 14 June 2024, the day many tests are set on, from its UTC time "10:00:00".
inline Date utcJune14(std::string_view time) { return utcDate("2024-06-14T" + std::string(time) + "Z"); }

// A Gregorian calendar in a named zone; a typo fails the test loudly.
inline Calendar calendarIn(std::string_view zone) {
    if (const auto timeZone = TimeZone::named(zone)) return Calendar(*timeZone);
    throw std::invalid_argument("unknown time zone: " + std::string(zone));
}

}  // namespace beamwisp::test
