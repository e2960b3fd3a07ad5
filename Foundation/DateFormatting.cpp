#include "Foundation/DateFormatting.hpp"

#include "internal/IcuCalendar.hpp"
#include "internal/IcuLocale.hpp"
#include "internal/IcuText.hpp"

#include <unicode/datefmt.h>
#include <unicode/dtfmtsym.h>

#include <functional>
#include <map>
#include <memory>

namespace beamwisp::DateFormatting {
namespace {

// The locale with the Gregorian calendar's texts and patterns, whatever calendar the locale
// prefers (the formatter uses our Gregorian calendar in any case).
icu::Locale gregorianLocale(const Locale& locale) {
    icu::Locale result = IcuLocale::make(locale);
    UErrorCode status = U_ZERO_ERROR;
    result.setKeywordValue("calendar", "gregorian", status);
    return result;
}

// Making a formatter is most of the cost of a short label (ICU works out the pattern each time),
// so each thread keeps the ones it made, by kind and locale; a formatter is used by one call at a
// time. The cache is small and starts over rather than growing without bound.
icu::DateFormat* cachedFormatter(const std::string& key, const std::function<icu::DateFormat*()>& make) {
    thread_local std::map<std::string, std::unique_ptr<icu::DateFormat>> cache;
    auto found = cache.find(key);
    if (found == cache.end()) {
        if (cache.size() >= 32) cache.clear();
        found = cache.emplace(key, std::unique_ptr<icu::DateFormat>(make())).first;
    }
    return found->second.get();
}

// Formats in the calendar's zone; empty if ICU could not make the formatter or the date lies
// outside the calendar's supported range (ICU would write its clamped limit, or garbage for a
// date that is not a number).
std::string format(icu::DateFormat* formatter, Date date, const Calendar& calendar) {
    if (!formatter || !IcuCalendar::isSupported(date)) return {};
    formatter->adoptCalendar(IcuCalendar::makeCalendar(calendar).release());
    icu::UnicodeString text;
    formatter->format(IcuCalendar::toUDate(date), text);
    return IcuText::utf8(text);
}

using SymbolGetter = const icu::UnicodeString* (icu::DateFormatSymbols::*)(int32_t&,
                                                                           icu::DateFormatSymbols::DtContextType,
                                                                           icu::DateFormatSymbols::DtWidthType) const;

// `count` symbols from index `first` of the array ICU gives (weekday arrays start with an empty
// entry, so that 1 is Sunday).
std::vector<std::string> symbols(const Locale& locale, SymbolGetter getter, icu::DateFormatSymbols::DtWidthType width,
                                 int32_t first, int32_t count,
                                 icu::DateFormatSymbols::DtContextType context = icu::DateFormatSymbols::FORMAT) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::DateFormatSymbols all(gregorianLocale(locale), status);
    if (U_FAILURE(status)) return {};
    int32_t available = 0;
    const icu::UnicodeString* names = (all.*getter)(available, context, width);
    std::vector<std::string> result;
    for (int32_t i = first; i < first + count && i < available; ++i) result.push_back(IcuText::utf8(names[i]));
    return result;
}

std::vector<std::string> weekdays(const Locale& locale, icu::DateFormatSymbols::DtWidthType width) {
    return symbols(locale, &icu::DateFormatSymbols::getWeekdays, width, 1, 7);
}

std::vector<std::string> months(const Locale& locale, icu::DateFormatSymbols::DtWidthType width) {
    return symbols(locale, &icu::DateFormatSymbols::getMonths, width, 0, 12);
}

}  // namespace

std::string shortTime(Date date, const Calendar& calendar, const Locale& locale) {
    const auto formatter = cachedFormatter("short time|" + locale.identifier(), [&] {
        return icu::DateFormat::createTimeInstance(icu::DateFormat::kShort, gregorianLocale(locale));
    });
    return format(formatter, date, calendar);
}

std::string mediumDateShortTime(Date date, const Calendar& calendar, const Locale& locale) {
    const auto formatter = cachedFormatter("medium date short time|" + locale.identifier(), [&] {
        return icu::DateFormat::createDateTimeInstance(icu::DateFormat::kMedium, icu::DateFormat::kShort,
                                                       gregorianLocale(locale));
    });
    return format(formatter, date, calendar);
}

std::string skeleton(Date date, std::string_view skeleton, const Calendar& calendar, const Locale& locale) {
    const auto formatter = cachedFormatter("skeleton " + std::string(skeleton) + "|" + locale.identifier(), [&] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::DateFormat> made(
            icu::DateFormat::createInstanceForSkeleton(IcuText::unicode(skeleton), gregorianLocale(locale), status));
        return U_FAILURE(status) ? nullptr : made.release();
    });
    return format(formatter, date, calendar);
}

std::vector<std::string> weekdaySymbols(const Locale& locale) { return weekdays(locale, icu::DateFormatSymbols::WIDE); }

std::vector<std::string> shortWeekdaySymbols(const Locale& locale) {
    return weekdays(locale, icu::DateFormatSymbols::ABBREVIATED);
}

std::vector<std::string> standaloneWeekdaySymbols(const Locale& locale) {
    return symbols(locale, &icu::DateFormatSymbols::getWeekdays, icu::DateFormatSymbols::WIDE, 1, 7,
                   icu::DateFormatSymbols::STANDALONE);
}

std::vector<std::string> veryShortStandaloneWeekdaySymbols(const Locale& locale) {
    return symbols(locale, &icu::DateFormatSymbols::getWeekdays, icu::DateFormatSymbols::NARROW, 1, 7,
                   icu::DateFormatSymbols::STANDALONE);
}

std::vector<std::string> monthSymbols(const Locale& locale) { return months(locale, icu::DateFormatSymbols::WIDE); }

std::vector<std::string> shortMonthSymbols(const Locale& locale) {
    return months(locale, icu::DateFormatSymbols::ABBREVIATED);
}

}  // namespace beamwisp::DateFormatting
