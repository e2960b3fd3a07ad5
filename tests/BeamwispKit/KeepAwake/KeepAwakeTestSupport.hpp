#pragma once

#include "BeamwispKit/KeepAwake/Holder.hpp"
#include "BeamwispKit/KeepAwake/KeepAwakeController.hpp"
#include "support/ScopedUserContext.hpp"
#include "support/TestDates.hpp"

#include <gtest/gtest.h>

#include <iomanip>
#include <ostream>
#include <stdexcept>
#include <vector>

namespace beamwisp {

// Readable failure messages for the keep-awake values.
inline void PrintTo(const Holder& holder, std::ostream* out) {
    *out << std::setprecision(17) << "{" << holder.id << ", " << holder.kind.rawValue() << ", \"" << holder.label
         << "\", start " << holder.start.secondsSinceReferenceDate;
    if (holder.expiry) *out << ", expiry " << holder.expiry->secondsSinceReferenceDate;
    *out << (holder.wantsDisplay ? ", display" : "");
    if (holder.duration) {
        *out << ", duration "
             << holder.duration->storageString().value_or(
                    "until " + std::to_string(holder.duration->untilDate()->secondsSinceReferenceDate));
    }
    *out << "}";
}

inline void PrintTo(const KeepAwakeEvent& event, std::ostream* out) {
    *out << std::setprecision(17) << event.date.secondsSinceReferenceDate << " " << event.kind.rawValue() << " \""
         << event.detail << "\"";
}

}  // namespace beamwisp

namespace beamwisp::test {

// A controller whose manual labels are made in New York with US English, as the user's
// current calendar and locale.
class ControllerTest : public ::testing::Test {
protected:
    // A wall-clock time in New York; a time that does not exist fails the test loudly.
    Date local(int year, int month, int day, int hour, int minute) const {
        DateComponents components;
        components.year = year;
        components.month = month;
        components.day = day;
        components.hour = hour;
        components.minute = minute;
        const auto date = newYork.date(components, RepeatedTimePolicy::first, SkippedTimePolicy::fail);
        if (!date) throw std::invalid_argument("no such time in New York");
        return *date;
    }
    // A time on 2024-06-14, or on the 15th with day 15.
    Date june(int hour, int minute, int day = 14) const { return local(2024, 6, day, hour, minute); }

    // The label Holder gives the manual session of this duration at `now` in New York in US
    // English. Its words are Holder's to check; these tests check that the controller uses it.
    std::string sessionLabel(const AwakeDuration& duration, Date now) const {
        return Holder::manualLabel(duration, now, newYork, english);
    }

    static Holder automatic(const char* id, HolderKind kind, std::optional<Date> expiry = std::nullopt,
                            bool wantsDisplay = false) {
        return Holder{id, kind, std::string(id) + " label", Date{0}, expiry, wantsDisplay, std::nullopt};
    }

    static std::vector<std::string> ids(const std::vector<Holder>& holders) {
        std::vector<std::string> result;
        for (const Holder& holder : holders) result.push_back(holder.id);
        return result;
    }

    const Calendar newYork = calendarIn("America/New_York");
    const Locale english{"en_US"};
    const ScopedUserContext user{local(2024, 6, 14, 9, 0), newYork.timeZone(), english};
    KeepAwakeController controller;
};

}  // namespace beamwisp::test
