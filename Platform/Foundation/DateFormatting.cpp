#include "Foundation/DateFormatting.hpp"

#include "internal/IcuCalendar.hpp"
#include "internal/IcuLocale.hpp"
#include "internal/IcuText.hpp"

#include <unicode/datefmt.h>
#include <unicode/dtfmtsym.h>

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

// Formats in the calendar's zone; empty if ICU could not make the formatter or the date lies
// outside the calendar's supported range (ICU would write its clamped limit, or garbage for a
// date that is not a number).
std::string format(std::unique_ptr<icu::DateFormat> formatter, Date date, const Calendar& calendar) {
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
                                 int32_t first, int32_t count) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::DateFormatSymbols all(gregorianLocale(locale), status);
    if (U_FAILURE(status)) return {};
    int32_t available = 0;
    const icu::UnicodeString* names = (all.*getter)(available, icu::DateFormatSymbols::FORMAT, width);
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
    return format(std::unique_ptr<icu::DateFormat>(
                      icu::DateFormat::createTimeInstance(icu::DateFormat::kShort, gregorianLocale(locale))),
                  date, calendar);
}

std::string skeleton(Date date, std::string_view skeleton, const Calendar& calendar, const Locale& locale) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::DateFormat> formatter(
        icu::DateFormat::createInstanceForSkeleton(IcuText::unicode(skeleton), gregorianLocale(locale), status));
    if (U_FAILURE(status)) return {};
    return format(std::move(formatter), date, calendar);
}

std::vector<std::string> weekdaySymbols(const Locale& locale) { return weekdays(locale, icu::DateFormatSymbols::WIDE); }

std::vector<std::string> shortWeekdaySymbols(const Locale& locale) {
    return weekdays(locale, icu::DateFormatSymbols::ABBREVIATED);
}

std::vector<std::string> monthSymbols(const Locale& locale) { return months(locale, icu::DateFormatSymbols::WIDE); }

std::vector<std::string> shortMonthSymbols(const Locale& locale) {
    return months(locale, icu::DateFormatSymbols::ABBREVIATED);
}

}  // namespace beamwisp::DateFormatting
