#pragma once

#include "Foundation/Calendar.hpp"
#include "Foundation/Date.hpp"

#include <optional>
#include <string>

namespace beamwisp {

// The texts of the manual session's row in the panel. Compared over all four fields.
struct SessionRowText {
    std::string primary;                   // "1h 05m left", or "Until you turn it off"
    std::optional<std::string> secondary;  // "Until 3:30 PM today"; absent without an end
    std::string accessibilityLabel;        // "Your session, 1 hour 5 minutes left, until 3:30 PM today"
    bool isTimed = false;                  // the session has an end, passed or not

    // end: absent for an indefinite session. A passed end reads as nothing left.
    static SessionRowText make(std::optional<Date> end, Date now, const Calendar& calendar, const Locale& locale);

    // "0 seconds", "1 second", "59 seconds", then whole minutes rounded up ("2 minutes" from 61 s,
    // "1 hour"); a started second counts whole and negative counts read as 0.
    static std::string spokenRemaining(double seconds);

    friend bool operator==(const SessionRowText&, const SessionRowText&) = default;
};

}  // namespace beamwisp
