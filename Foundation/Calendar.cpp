#include "Foundation/Calendar.hpp"

#include "Foundation/Numbers.hpp"
#include "internal/IcuCalendar.hpp"
#include "internal/IcuText.hpp"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace beamwisp {
namespace IcuCalendar {

std::unique_ptr<icu::TimeZone> makeTimeZone(const TimeZone& timeZone) {
    return std::unique_ptr<icu::TimeZone>(icu::TimeZone::createTimeZone(IcuText::unicode(timeZone.identifier())));
}

std::unique_ptr<icu::GregorianCalendar> makeCalendar(const Calendar& calendar) {
    UErrorCode status = U_ZERO_ERROR;
    // The root locale keeps ICU from consulting the process's default locale (LANG).
    auto result = std::make_unique<icu::GregorianCalendar>(makeTimeZone(calendar.timeZone()).release(),
                                                           icu::Locale::getRoot(), status);
    // Proleptic, like Date's own ISO 8601 arithmetic; ICU clamps the earliest date it can hold.
    result->setGregorianChange(-DBL_MAX, status);
    // Another number is no day of the week; ICU keeps Sunday then.
    if (calendar.firstWeekday() >= UCAL_SUNDAY && calendar.firstWeekday() <= UCAL_SATURDAY)
        result->setFirstDayOfWeek(static_cast<UCalendarDaysOfWeek>(calendar.firstWeekday()));
    result->setMinimalDaysInFirstWeek(1);
    return result;
}

}  // namespace IcuCalendar

namespace {

using IcuCalendar::fromUDate;
using IcuCalendar::toUDate;

constexpr double nanosecondsPerSecond = 1e9;

// An ICU calendar set to the date; null for a date outside the supported range (not a number
// included), which ICU would take without complaint, clamp, and read wrong fields from.
std::unique_ptr<icu::GregorianCalendar> calendarAt(const Calendar& calendar, Date date) {
    if (!IcuCalendar::isSupported(date)) return nullptr;
    auto result = IcuCalendar::makeCalendar(calendar);
    UErrorCode status = U_ZERO_ERROR;
    result->setTime(toUDate(date), status);
    return U_SUCCESS(status) ? std::move(result) : nullptr;
}

// The date's whole second (toward the past) and the nanoseconds past it.
struct SplitDate {
    Date whole;
    int nanosecond;
};

SplitDate split(Date date) {
    const double unix = date.unixSeconds();
    const double whole = std::floor(unix);
    const double nanos = std::round((unix - whole) * nanosecondsPerSecond);
    // Written so that a date that is not a number gets 0 nanoseconds.
    return {Date::fromUnix(whole), nanos > 0 ? static_cast<int>(std::min(nanos, nanosecondsPerSecond - 1)) : 0};
}

UCalendarDateFields icuField(CalendarComponent component) {
    switch (component) {
    case CalendarComponent::era: return UCAL_ERA;
    // The year of the era would make 1 BC and AD 1 both year 1.
    case CalendarComponent::year: return UCAL_EXTENDED_YEAR;
    case CalendarComponent::month: return UCAL_MONTH;
    case CalendarComponent::day: return UCAL_DATE;
    case CalendarComponent::hour: return UCAL_HOUR_OF_DAY;
    case CalendarComponent::minute: return UCAL_MINUTE;
    case CalendarComponent::second: return UCAL_SECOND;
    case CalendarComponent::weekday: return UCAL_DAY_OF_WEEK;
    case CalendarComponent::weekOfYear: return UCAL_WEEK_OF_YEAR;
    case CalendarComponent::nanosecond: break;
    }
    return UCAL_MILLISECOND;
}

// Hours and smaller count elapsed time, not calendar fields.
bool countsElapsedTime(CalendarComponent component) {
    switch (component) {
    case CalendarComponent::hour:
    case CalendarComponent::minute:
    case CalendarComponent::second:
    case CalendarComponent::nanosecond: return true;
    default: return false;
    }
}

// The elapsed seconds in units of an elapsed-time component, not yet truncated.
double elapsedUnits(CalendarComponent component, double seconds) {
    switch (component) {
    case CalendarComponent::hour: return seconds / 3600;
    case CalendarComponent::minute: return seconds / 60;
    case CalendarComponent::nanosecond: return seconds * nanosecondsPerSecond;
    default: return seconds;
    }
}

// ICU numbers months from 0.
int fromIcu(CalendarComponent component, int32_t value) {
    return component == CalendarComponent::month ? value + 1 : value;
}

UCalendarWallTimeOption icuOption(RepeatedTimePolicy policy) {
    return policy == RepeatedTimePolicy::first ? UCAL_WALLTIME_FIRST : UCAL_WALLTIME_LAST;
}

UCalendarWallTimeOption icuOption(SkippedTimePolicy policy) {
    switch (policy) {
    case SkippedTimePolicy::nextTime: return UCAL_WALLTIME_NEXT_VALID;
    case SkippedTimePolicy::previousValid: return UCAL_WALLTIME_FIRST;
    case SkippedTimePolicy::nextValid:
    case SkippedTimePolicy::fail: break;
    }
    // ICU's "last" reading of a skipped time is the one moved forward by the gap.
    return UCAL_WALLTIME_LAST;
}

void setFields(icu::Calendar& calendar, const DateComponents& c) {
    calendar.clear();
    calendar.set(UCAL_EXTENDED_YEAR, c.year.value_or(1));
    calendar.set(UCAL_MONTH, c.month.value_or(1) - 1);
    calendar.set(UCAL_DATE, c.day.value_or(1));
    calendar.set(UCAL_HOUR_OF_DAY, c.hour.value_or(0));
    calendar.set(UCAL_MINUTE, c.minute.value_or(0));
    calendar.set(UCAL_SECOND, c.second.value_or(0));
    calendar.set(UCAL_MILLISECOND, 0);
}

// Whether every field lies in its range. The zone offset is given outright so that a time in a
// daylight-saving gap does not count as invalid here; the policies decide about those.
bool fieldsAreValid(icu::Calendar& calendar, const DateComponents& c) {
    setFields(calendar, c);
    calendar.set(UCAL_ZONE_OFFSET, 0);
    calendar.set(UCAL_DST_OFFSET, 0);
    calendar.setLenient(false);
    UErrorCode status = U_ZERO_ERROR;
    calendar.getTime(status);
    calendar.setLenient(true);
    return U_SUCCESS(status);
}

std::optional<Date> makeDate(icu::Calendar& calendar, const DateComponents& c, RepeatedTimePolicy repeated,
                             SkippedTimePolicy skipped) {
    setFields(calendar, c);
    calendar.setRepeatedWallTimeOption(icuOption(repeated));
    calendar.setSkippedWallTimeOption(icuOption(skipped));
    // A strict ICU calendar refuses a skipped wall time; the fields are already known to be valid.
    calendar.setLenient(skipped != SkippedTimePolicy::fail);
    UErrorCode status = U_ZERO_ERROR;
    const UDate millis = calendar.getTime(status);
    if (U_FAILURE(status)) return std::nullopt;
    return fromUDate(millis);
}

// The local day's number (the Julian day), which counts calendar days whatever their length.
std::optional<int32_t> dayNumber(const Calendar& calendar, Date date) {
    const auto icu = calendarAt(calendar, date);
    if (!icu) return std::nullopt;
    UErrorCode status = U_ZERO_ERROR;
    const int32_t day = icu->get(UCAL_JULIAN_DAY, status);
    if (U_FAILURE(status)) return std::nullopt;
    return day;
}

// ICU adds years, months and eras to its 32-bit field value, where a large count overflows into
// a wrong but plausible date. A count beyond these leaves the supported range (some 285,000
// years long) in any case.
bool countFitsIcu(CalendarComponent component, int value) {
    constexpr int maxYears = 300'000;
    switch (component) {
    case CalendarComponent::era:
    case CalendarComponent::year: return value >= -maxYears && value <= maxYears;
    case CalendarComponent::month: return value >= -12 * maxYears && value <= 12 * maxYears;
    default: return true;
    }
}

// A result the supported range holds; ICU's own clamping at its far limits lands outside it.
std::optional<Date> supported(Date date) {
    if (!IcuCalendar::isSupported(date)) return std::nullopt;
    return date;
}

}  // namespace

std::optional<TimeZone> TimeZone::named(std::string_view identifier) {
    const std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::createTimeZone(IcuText::unicode(identifier)));
    if (!zone) return std::nullopt;
    icu::UnicodeString id;
    zone->getID(id);
    // ICU answers an unknown identifier with its "Etc/Unknown" zone rather than an error.
    if (id == UNICODE_STRING_SIMPLE(UCAL_UNKNOWN_ZONE_ID)) return std::nullopt;
    return TimeZone(IcuText::utf8(id));
}

TimeZone TimeZone::utc() { return TimeZone("UTC"); }

int TimeZone::secondsFromGMT(Date date) const {
    if (std::isnan(date.secondsSinceReferenceDate)) return 0;
    const auto zone = IcuCalendar::makeTimeZone(*this);
    int32_t raw = 0, dst = 0;
    UErrorCode status = U_ZERO_ERROR;
    // Beyond the supported range the zone's rules stay as at its ends, and ICU's year arithmetic
    // would overflow.
    const UDate millis =
        std::clamp(IcuCalendar::toUDate(date), -IcuCalendar::maxSupportedMillis, IcuCalendar::maxSupportedMillis);
    zone->getOffset(millis, false, raw, dst, status);
    return U_SUCCESS(status) ? (raw + dst) / 1000 : 0;
}

Calendar::Calendar(TimeZone timeZone, int firstWeekday)
    : m_timeZone(std::move(timeZone)),
      m_firstWeekday(firstWeekday) {}

Calendar::Calendar(TimeZone timeZone, const Locale& locale) : Calendar(std::move(timeZone), locale.firstWeekday()) {}

Date Calendar::startOfDay(Date date) const {
    // Where midnight is skipped the day begins when the clocks jump; where it repeats, at the first.
    return dateBySettingTime(0, 0, 0, date, RepeatedTimePolicy::first, SkippedTimePolicy::nextTime).value_or(date);
}

bool Calendar::isDate(Date date, Date inSameDayAs) const {
    const auto day = dayNumber(*this, date);
    return day && day == dayNumber(*this, inSameDayAs);
}

std::optional<Date> Calendar::adding(CalendarComponent component, int value, Date date) const {
    if (component == CalendarComponent::nanosecond) {
        if (!IcuCalendar::isSupported(date)) return std::nullopt;
        return supported(date.adding(value / nanosecondsPerSecond));
    }
    const auto icu = calendarAt(*this, date);
    if (!icu || !countFitsIcu(component, value)) return std::nullopt;
    // A day, month or year that lands in a gap is moved forward by the gap, keeping the clock time.
    icu->setSkippedWallTimeOption(icuOption(SkippedTimePolicy::nextValid));
    UErrorCode status = U_ZERO_ERROR;
    icu->add(icuField(component), value, status);
    const UDate millis = icu->getTime(status);
    if (U_FAILURE(status)) return std::nullopt;
    return supported(fromUDate(millis));
}

DateComponents Calendar::components(Date date) const {
    const SplitDate parts = split(date);
    const auto icu = calendarAt(*this, parts.whole);
    if (!icu) return {};
    UErrorCode status = U_ZERO_ERROR;
    auto field = [&](CalendarComponent component) { return fromIcu(component, icu->get(icuField(component), status)); };
    DateComponents result;
    result.year = field(CalendarComponent::year);
    result.month = field(CalendarComponent::month);
    result.day = field(CalendarComponent::day);
    result.hour = field(CalendarComponent::hour);
    result.minute = field(CalendarComponent::minute);
    result.second = field(CalendarComponent::second);
    result.weekday = field(CalendarComponent::weekday);
    result.nanosecond = parts.nanosecond;
    if (U_FAILURE(status)) return {};
    return result;
}

int Calendar::component(CalendarComponent component, Date date) const {
    const SplitDate parts = split(date);
    if (component == CalendarComponent::nanosecond) return parts.nanosecond;
    const auto icu = calendarAt(*this, parts.whole);
    if (!icu) return 0;
    UErrorCode status = U_ZERO_ERROR;
    const int32_t value = icu->get(icuField(component), status);
    return U_SUCCESS(status) ? fromIcu(component, value) : 0;
}

std::optional<long long> Calendar::difference(CalendarComponent component, Date from, Date to) const {
    if (!IcuCalendar::isSupported(from) || !IcuCalendar::isSupported(to)) return std::nullopt;
    // Counting elapsed time ourselves also keeps long spans out of ICU's 32-bit counts.
    if (countsElapsedTime(component)) return exactInt64(std::trunc(elapsedUnits(component, to.secondsSince(from))));
    const auto icu = calendarAt(*this, from);
    if (!icu) return std::nullopt;
    UErrorCode status = U_ZERO_ERROR;
    const int32_t units = icu->fieldDifference(toUDate(to), icuField(component), status);
    if (U_FAILURE(status)) return std::nullopt;
    return units;
}

std::optional<long long> Calendar::daysBetweenStartsOfDay(Date from, Date to) const {
    const auto first = dayNumber(*this, from);
    const auto second = dayNumber(*this, to);
    if (!first || !second) return std::nullopt;
    return static_cast<long long>(*second) - *first;
}

std::optional<Date> Calendar::date(const DateComponents& components, RepeatedTimePolicy repeated,
                                   SkippedTimePolicy skipped) const {
    const int nanosecond = components.nanosecond.value_or(0);
    if (nanosecond < 0 || nanosecond >= nanosecondsPerSecond) return std::nullopt;
    const auto icu = IcuCalendar::makeCalendar(*this);
    if (!fieldsAreValid(*icu, components)) return std::nullopt;
    const auto whole = makeDate(*icu, components, repeated, skipped);
    if (!whole) return std::nullopt;
    return supported(whole->adding(nanosecond / nanosecondsPerSecond));
}

std::optional<Date> Calendar::dateBySettingTime(int hour, int minute, int second, Date day, RepeatedTimePolicy repeated,
                                                SkippedTimePolicy skipped) const {
    const DateComponents today = components(day);
    if (!today.year) return std::nullopt;
    DateComponents wanted;
    wanted.year = today.year;
    wanted.month = today.month;
    wanted.day = today.day;
    wanted.hour = hour;
    wanted.minute = minute;
    wanted.second = second;
    return date(wanted, repeated, skipped);
}

}  // namespace beamwisp
