#pragma once

#include "Foundation/Date.hpp"
#include "Foundation/Locale.hpp"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace beamwisp {

// A time zone known to ICU, by its identifier ("America/New_York", "UTC").
class TimeZone {
public:
    // Absent for an identifier ICU does not know.
    static std::optional<TimeZone> named(std::string_view identifier);
    static TimeZone utc();

    const std::string& identifier() const { return m_identifier; }
    // Offset from UTC in seconds at the given instant (daylight saving included).
    int secondsFromGMT(Date date) const;

    friend bool operator==(const TimeZone&, const TimeZone&) = default;

private:
    explicit TimeZone(std::string identifier) : m_identifier(std::move(identifier)) {}
    std::string m_identifier;
};

enum class CalendarComponent { era, year, month, day, hour, minute, second, weekday, weekOfYear, nanosecond };

// Components of a date. Absent fields are not set (when reading) or not used (when making a date).
struct DateComponents {
    std::optional<int> year;
    std::optional<int> month;  // 1 ... 12
    std::optional<int> day;    // 1 ... 31
    std::optional<int> hour;   // 0 ... 23
    std::optional<int> minute;
    std::optional<int> second;
    std::optional<int> nanosecond;
    std::optional<int> weekday;  // 1 = Sunday ... 7 = Saturday

    friend bool operator==(const DateComponents&, const DateComponents&) = default;
};

// What making a date does with a wall time that occurs twice (clocks set back).
enum class RepeatedTimePolicy { first, last };
// What making a date does with a wall time that does not occur (clocks set forward); the examples
// are 02:30 on a day whose clocks jump from 02:00 to 03:00.
enum class SkippedTimePolicy {
    nextValid,      // moved forward by the length of the gap: 03:30
    nextTime,       // the first time after the gap: 03:00
    previousValid,  // moved back by the length of the gap: 01:30
    fail,           // no date
};

// The Gregorian calendar in one time zone. Day arithmetic is calendar arithmetic: adding a day
// keeps the wall-clock time across daylight-saving changes, so a day may last 23 or 25 hours.
// Years are proleptic and astronomical, as in ISO 8601: year 0 is 1 BC.
// The calendar computes with dates within about 142,000 years of 1970 (4.5e15 ms either way).
// Outside that range, and for a date that is not a number, it has no answer: the operations that
// return an optional give none, and so do those whose result would leave the range; components
// are all absent, component() is 0, isDate is false and startOfDay returns the date unchanged.
class Calendar {
public:
    // firstWeekday: 1 = Sunday ... 7 = Saturday.
    explicit Calendar(TimeZone timeZone, int firstWeekday = 1);
    // The calendar a user with this locale sees: its first weekday comes from the locale.
    Calendar(TimeZone timeZone, const Locale& locale);

    const TimeZone& timeZone() const { return m_timeZone; }
    int firstWeekday() const { return m_firstWeekday; }
    void setFirstWeekday(int weekday) { m_firstWeekday = weekday; }

    // The first instant of the day containing the date; where midnight is skipped by a
    // daylight-saving change, the first valid time of that day. A date whose day start the
    // calendar cannot compute (outside the supported range, or on its first day) comes back
    // unchanged; components or adding tell such a date apart where that matters.
    Date startOfDay(Date date) const;
    bool isDate(Date date, Date inSameDayAs) const;

    // Adds a calendar component (day, month, hour, ...); absent if ICU refuses or the result
    // leaves the supported range. Days, months and years keep the clock time (a clock time in a
    // gap moves forward by the gap); hours and smaller add elapsed time.
    std::optional<Date> adding(CalendarComponent component, int value, Date date) const;

    // Year, month, day, hour, minute, second, nanosecond and weekday of the date in this zone.
    DateComponents components(Date date) const;
    // One of them (or the era, 0 BC and 1 AD, or the week of the year); 0 when there is none.
    int component(CalendarComponent component, Date date) const;

    // Difference in whole units of the component from one date to another (truncated toward
    // zero, as calendar differences are); hours and smaller count elapsed time. Absent if ICU
    // refuses, the count does not fit, or either date lies outside the supported range.
    std::optional<long long> difference(CalendarComponent component, Date from, Date to) const;
    // Whole calendar days from the start of from's day to the start of to's day (negative when to's
    // day comes first); days of 23 or 25 hours count as one.
    std::optional<long long> daysBetweenStartsOfDay(Date from, Date to) const;

    // Makes a date from components (year, month, day, hour, minute, second, nanosecond;
    // missing fields take their smallest value, the weekday is not used); absent when a field is
    // out of its range (month 13, 31 April, hour 24), the time is skipped under `fail`, or the
    // date lies outside the supported range.
    std::optional<Date> date(const DateComponents& components, RepeatedTimePolicy repeated = RepeatedTimePolicy::first,
                             SkippedTimePolicy skipped = SkippedTimePolicy::nextValid) const;
    // The clock time hour:minute:second on the day that contains `day`, made as date() makes it;
    // absent when the calendar cannot read that day or date() gives none (hour 24, minute 60).
    std::optional<Date> dateBySettingTime(int hour, int minute, int second, Date day,
                                          RepeatedTimePolicy repeated = RepeatedTimePolicy::first,
                                          SkippedTimePolicy skipped = SkippedTimePolicy::nextValid) const;

    friend bool operator==(const Calendar&, const Calendar&) = default;

private:
    TimeZone m_timeZone;
    int m_firstWeekday = 1;
};

}  // namespace beamwisp
