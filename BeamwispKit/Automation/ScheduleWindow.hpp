#pragma once

#include "BeamwispKit/Storage/OrderedJSON.hpp"
#include "Foundation/Calendar.hpp"
#include "Foundation/Date.hpp"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>

namespace beamwisp {

// A weekly window of time: the weekdays on which it opens and the minutes of the day at which it
// opens and closes. It holds no time zone; the calendar passed in says what day and time it is.
// Compared and hashed over the three fields, the weekdays as a set.
struct ScheduleWindow {
    using Weekdays = std::set<std::int64_t>;

    // In the calendar's numbering: 1 Sunday, 2 Monday … 7 Saturday.
    Weekdays weekdays;
    // Minute of the day, 0 to 1439, at which the window opens.
    std::int64_t start = 0;
    // Minute of the day at which it closes, itself outside. Equal to start: the whole day. Less
    // than start: the window runs over midnight into the next day.
    std::int64_t end = 0;

    // Presets, built once on first use.
    static const Weekdays& everyDay();           // 1 … 7
    static const Weekdays& weekdaysOnly();       // 2 … 6, Monday to Friday
    static const ScheduleWindow& officeHours();  // weekdaysOnly, 09:00 to 18:00

    ScheduleWindow() = default;
    // Keeps the weekdays 1 to 7 only and clamps both minutes into the day.
    ScheduleWindow(Weekdays weekdays, std::int64_t start, std::int64_t end);
    // A window exactly as it was stored: days outside 1 to 7 never match a date, and minutes
    // outside the day enter the comparisons unchanged.
    static ScheduleWindow stored(Weekdays weekdays, std::int64_t start, std::int64_t end);

    // Below 0 gives 0, above 1439 gives 1439.
    static std::int64_t clampMinute(std::int64_t minute);

    bool isOvernight() const { return end < start; }

    // The morning part of an overnight window belongs to the day on which it opened, so a
    // Friday-only window from 22:00 to 06:00 holds on Saturday at 05:59 but not on Friday at 05:59.
    // A date whose weekday the calendar cannot tell lies outside.
    bool contains(Date date, const Calendar& calendar) const;
    // The same for a date already read in a calendar: its weekday, hour and minute.
    bool contains(const DateComponents& local) const;

    // The first moment strictly after `date` at which the clock reads the start or end minute, on
    // any day (the weekdays are not consulted), looking nine days ahead at most. A minute that a
    // daylight-saving change skips moves to the first time after the gap; one that it repeats is
    // its first occurrence. Absent without weekdays.
    std::optional<Date> nextBoundary(Date date, const Calendar& calendar) const;

    // "Weekdays 9:00 AM–6:00 PM": the days, a space, the times.
    std::string summary(const Calendar& calendar, const Locale& locale) const;
    // "Every day", "Weekdays", "Weekends", "No days", or the short weekday names in the calendar's
    // week order: "Mon, Wed".
    std::string daysSummary(const Calendar& calendar, const Locale& locale) const;
    // "all day" when start equals end, else both clock texts joined by an en dash.
    std::string timeSummary(const Calendar& calendar, const Locale& locale) const;
    // The locale's short time of the minute of the day, read on a fixed reference day.
    static std::string clock(std::int64_t minute, const Calendar& calendar, const Locale& locale);

    // {"weekdays":[…],"start":540,"end":1080}.
    OrderedJSON toJSON() const;
    // Requires all three keys with whole numbers; the values are taken as stored. Throws
    // JSONDecodingError.
    static ScheduleWindow fromJSON(const OrderedJSON& json);

    friend bool operator==(const ScheduleWindow&, const ScheduleWindow&) = default;
};

}  // namespace beamwisp

template <>
struct std::hash<beamwisp::ScheduleWindow> {
    std::size_t operator()(const beamwisp::ScheduleWindow& window) const noexcept;
};
