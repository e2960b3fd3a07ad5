/*
 * Decides whether a moment lies in a weekly window, finds when its clock minutes next come round,
 * and turns the window into text and JSON. The calendar passed in does the conversion between
 * dates and weekdays or minutes, so the same window can give different answers in two time zones.
 * The public constructor cleans its input, but fromJSON goes through stored, which does not; the
 * methods therefore have to cope with minutes and weekdays out of range. nextBoundary and clock
 * both turn minutes into dates through atMinute.
 */
#include "BeamwispKit/Automation/ScheduleWindow.hpp"

#include "BeamwispKit/Sessions/AwakeFormat.hpp"
#include "BeamwispKit/Storage/JSONCoding.hpp"
#include "BeamwispKit/Support/HashCombine.hpp"
#include "BeamwispKit/Support/Joining.hpp"
#include "Foundation/DateFormatting.hpp"

#include <algorithm>
#include <vector>

namespace beamwisp {
namespace {

constexpr std::int64_t lastMinute = 1439;
constexpr std::int64_t minutesPerHour = 60;
// Counts the starting day, so the offsets run from 0 to 8.
constexpr int daysLookedAhead = 9;
// The clock texts are read on the day that holds this instant, so they never depend on today.
constexpr double clockReferenceUnixSeconds = 1'000'000'000;

const ScheduleWindow::Weekdays& weekend() {
    static const ScheduleWindow::Weekdays days{1, 7};
    return days;
}

// The day with its clock set to the minute of the day, or absent when the calendar cannot form it
// (a minute outside the day included). A minute in a daylight-saving gap moves to the first time
// after the gap; a repeated one is its first occurrence.
std::optional<Date> atMinute(Date day, std::int64_t minute, const Calendar& calendar) {
    // Division rounds towards zero, so -30 gives hour 0 and minute -30; that is why the minute is
    // tested for its sign as well. 1440 gives hour 24 and is refused. The test comes before the
    // casts to int, which could otherwise change a huge stored value.
    const std::int64_t hour = minute / minutesPerHour;
    const std::int64_t minuteOfHour = minute % minutesPerHour;
    if (hour < 0 || hour > 23 || minuteOfHour < 0) return std::nullopt;
    return calendar.dateBySettingTime(static_cast<int>(hour), static_cast<int>(minuteOfHour), 0, day,
                                      RepeatedTimePolicy::first, SkippedTimePolicy::nextTime);
}

}  // namespace

const ScheduleWindow::Weekdays& ScheduleWindow::everyDay() {
    static const Weekdays days{1, 2, 3, 4, 5, 6, 7};
    return days;
}

const ScheduleWindow::Weekdays& ScheduleWindow::weekdaysOnly() {
    static const Weekdays days{2, 3, 4, 5, 6};
    return days;
}

const ScheduleWindow& ScheduleWindow::officeHours() {
    static const ScheduleWindow window(weekdaysOnly(), 9 * minutesPerHour, 18 * minutesPerHour);
    return window;
}

// Inside the parentheses `start` and `end` are the parameters, not the fields being set.
ScheduleWindow::ScheduleWindow(Weekdays days, std::int64_t start, std::int64_t end)
    : start(clampMinute(start)),
      end(clampMinute(end)) {
    std::erase_if(days, [](std::int64_t day) { return day < 1 || day > 7; });
    weekdays = std::move(days);
}

// Starts from the default constructor, since the other one would clamp the minutes and drop days,
// and the window would not be written back as it was read.
ScheduleWindow ScheduleWindow::stored(Weekdays weekdays, std::int64_t start, std::int64_t end) {
    ScheduleWindow window;
    window.weekdays = std::move(weekdays);
    window.start = start;
    window.end = end;
    return window;
}

std::int64_t ScheduleWindow::clampMinute(std::int64_t minute) {
    return std::clamp<std::int64_t>(minute, 0, lastMinute);
}

bool ScheduleWindow::contains(Date date, const Calendar& calendar) const { return contains(calendar.components(date)); }

bool ScheduleWindow::contains(const DateComponents& now) const {
    if (!now.weekday) return false;
    const std::int64_t weekday = *now.weekday;
    const std::int64_t minute = std::int64_t{now.hour.value_or(0)} * minutesPerHour + now.minute.value_or(0);
    if (start == end) return weekdays.contains(weekday);
    // Open at the start minute, closed at the end: for 540 to 1080, 09:00 is inside and 18:00
    // outside.
    if (start < end) return weekdays.contains(weekday) && start <= minute && minute < end;
    // From here the window runs over midnight, and this is its evening part, judged by today's
    // weekday.
    if (weekdays.contains(weekday) && minute >= start) return true;
    // The morning part is judged by yesterday, with Sunday (1) going back to Saturday (7). For
    // weekday 6 and 1320 to 360, Saturday at 05:59 is minute 359: day 7 is not listed, but day 6
    // is and 359 is below 360.
    const std::int64_t previousWeekday = weekday == 1 ? 7 : weekday - 1;
    return weekdays.contains(previousWeekday) && minute < end;
}

std::optional<Date> ScheduleWindow::nextBoundary(Date date, const Calendar& calendar) const {
    if (weekdays.empty()) return std::nullopt;
    const Date firstDay = calendar.startOfDay(date);
    // Equal minutes would only yield the same candidate twice.
    std::vector<std::int64_t> minutes{start};
    if (end != start) minutes.push_back(end);
    for (int offset = 0; offset < daysLookedAhead; ++offset) {
        const std::optional<Date> day = calendar.adding(CalendarComponent::day, offset, firstDay);
        if (!day) continue;
        std::optional<Date> best;
        for (const std::int64_t minute : minutes) {
            const std::optional<Date> candidate = atMinute(*day, minute, calendar);
            // Both minutes are compared, as an overnight window closes earlier in the day than it
            // opens. For 22:00 to 06:00 asked at 23:00, today offers nothing later and tomorrow
            // gives 06:00.
            if (candidate && *candidate > date && (!best || *candidate < *best)) best = candidate;
        }
        if (best) return best;
    }
    return std::nullopt;
}

std::string ScheduleWindow::summary(const Calendar& calendar, const Locale& locale) const {
    return daysSummary(calendar, locale) + " " + timeSummary(calendar, locale);
}

std::string ScheduleWindow::daysSummary(const Calendar& calendar, const Locale& locale) const {
    if (weekdays == everyDay()) return "Every day";
    if (weekdays == weekdaysOnly()) return "Weekdays";
    if (weekdays == weekend()) return "Weekends";
    if (weekdays.empty()) return "No days";
    const std::vector<std::string> symbols = DateFormatting::shortWeekdaySymbols(locale);
    std::vector<std::string> names;
    for (int k = 0; k < 7; ++k) {
        // Maps position k of the week to a weekday from 1 to 7: with Monday (2) first, k = 0 gives
        // 2 and k = 6 gives 1. Adding 7 before the second remainder keeps the result in range even
        // for a first weekday below 1.
        const int weekday = ((calendar.firstWeekday() - 1 + k) % 7 + 7) % 7 + 1;
        if (weekdays.contains(weekday)) names.push_back(symbols.at(static_cast<std::size_t>(weekday - 1)));
    }
    return joined(names, ", ");
}

std::string ScheduleWindow::timeSummary(const Calendar& calendar, const Locale& locale) const {
    if (start == end) return "all day";
    return clock(start, calendar, locale) + "\u2013" + clock(end, calendar, locale);
}

std::string ScheduleWindow::clock(std::int64_t minute, const Calendar& calendar, const Locale& locale) {
    const Date referenceDay = calendar.startOfDay(Date::fromUnix(clockReferenceUnixSeconds));
    // A stored minute that forms no time, such as 1500 (hour 25), reads as the start of the
    // reference day.
    const Date time = atMinute(referenceDay, minute, calendar).value_or(referenceDay);
    return AwakeFormat::clock(time, calendar, locale);
}

OrderedJSON ScheduleWindow::toJSON() const {
    OrderedJSON::Array days;
    for (const std::int64_t day : weekdays) days.push_back(JSONCoding::integer(day));
    return JSONObjectWriter(JSONDateForm::secondsSince2001)
        .value("weekdays", OrderedJSON::array(std::move(days)))
        .integer("start", start)
        .integer("end", end)
        .json();
}

ScheduleWindow ScheduleWindow::fromJSON(const OrderedJSON& json) {
    const JSONObjectReader reader(json, JSONDateForm::secondsSince2001);
    Weekdays days;
    // Going into a set, repeated days collapse into one and their stored order is lost.
    for (const OrderedJSON& day : reader.array("weekdays")) days.insert(JSONCoding::readInteger(day));
    return stored(std::move(days), reader.integer("start"), reader.integer("end"));
}

}  // namespace beamwisp

// Covers the same three fields as the defaulted equality, so equal windows hash alike.
std::size_t std::hash<beamwisp::ScheduleWindow>::operator()(const beamwisp::ScheduleWindow& window) const noexcept {
    return beamwisp::combinedHash(window.weekdays, window.start, window.end);
}
