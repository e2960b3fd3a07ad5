#include "BeamwispKit/Scheduling/UsageLimitParser.hpp"

#include "BeamwispKit/Sessions/UntilTime.hpp"
#include "BeamwispKit/Support/Splitting.hpp"
#include "Foundation/Numbers.hpp"
#include "Foundation/Text.hpp"

#include <unicode/regex.h>
#include <unicode/unistr.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace beamwisp::UsageLimitParser {
namespace {

std::unique_ptr<const icu::RegexPattern> compile(const char* pattern) {
    UErrorCode status = U_ZERO_ERROR;
    UParseError parseError{};
    std::unique_ptr<const icu::RegexPattern> compiled(
        icu::RegexPattern::compile(icu::UnicodeString::fromUTF8(pattern), 0, parseError, status));
    if (U_FAILURE(status)) throw std::logic_error(std::string("bad regular expression: ") + pattern);
    return compiled;
}

const icu::RegexPattern& resetPhrase() {
    static const auto pattern = compile("reset(s|ting)?( at)? ");
    return *pattern;
}

const icu::RegexPattern& timeToken() {
    static const auto pattern = compile(R"(^(\d{1,2})(:(\d{2}))?\s*(am|pm)?)");
    return *pattern;
}

const icu::RegexPattern& zoneName() {
    static const auto pattern = compile(R"(\(([A-Za-z_]+/[A-Za-z_/]+|UTC|GMT)\))");
    return *pattern;
}

struct Match {
    std::int32_t end;
    icu::UnicodeString text;    // the whole match
    icu::UnicodeString group1;  // the first capture group, empty when it took no part
};

// The leftmost match in `text`.
std::optional<Match> firstMatch(const icu::RegexPattern& pattern, const icu::UnicodeString& text) {
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<icu::RegexMatcher> matcher(pattern.matcher(text, status));
    if (U_FAILURE(status) || !matcher->find(0, status) || U_FAILURE(status)) return std::nullopt;
    Match match{matcher->end(status), matcher->group(status), matcher->group(1, status)};
    if (U_FAILURE(status)) return std::nullopt;
    return match;
}

std::string utf8(const icu::UnicodeString& text) {
    std::string result;
    text.toUTF8String(result);
    return result;
}

// Removes every non-overlapping occurrence, scanning once from the left.
void removeAll(std::string& text, std::string_view occurrence) {
    for (auto at = text.find(occurrence); at != std::string::npos; at = text.find(occurrence, at)) {
        text.erase(at, occurrence.size());
    }
}

struct ClockTime {
    int hour;
    int minute;
};

// "3pm", "3:45 pm", "12am", "17:30"; absent for a bare hour and for times off the clock.
std::optional<ClockTime> clockTime(std::string token) {
    removeAll(token, " ");
    const bool pm = token.ends_with("pm");
    const bool am = token.ends_with("am");
    removeAll(token, "am");
    removeAll(token, "pm");

    const std::vector<std::string_view> pieces = splitOmittingEmpty(token, ":");
    const std::optional<long long> hourNumber = pieces.empty() ? std::nullopt : parseInt64(pieces[0]);
    if (!hourNumber) return std::nullopt;
    const long long minute = pieces.size() >= 2 ? parseInt64(pieces[1]).value_or(0) : 0;

    long long hour = *hourNumber;
    if (am || pm) {
        if (hour < 1 || hour > 12) return std::nullopt;
        hour = (hour == 12 ? 0 : hour) + (pm ? 12 : 0);
    } else if (pieces.size() < 2) {
        return std::nullopt;
    }
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59) return std::nullopt;
    return ClockTime{static_cast<int>(hour), static_cast<int>(minute)};
}

// The calendar, in the zone named in the message when there is a known one.
Calendar clockCalendar(const icu::UnicodeString& message, const Calendar& calendar) {
    const auto zone = firstMatch(zoneName(), message);
    if (!zone) return calendar;
    const std::optional<TimeZone> named = TimeZone::named(utf8(zone->group1));
    if (!named) return calendar;
    return Calendar(*named, calendar.firstWeekday());
}

}  // namespace

std::optional<Date> resetDate(std::string_view message, Date now, const Calendar& calendar) {
    const std::string lowered = Text::lowercased(message);
    if (lowered.find("limit") == std::string::npos) return std::nullopt;

    const icu::UnicodeString lowerText = icu::UnicodeString::fromUTF8(lowered);
    const auto phrase = firstMatch(resetPhrase(), lowerText);
    if (!phrase) return std::nullopt;
    const icu::UnicodeString tail(lowerText, phrase->end);
    const auto token = firstMatch(timeToken(), tail);
    if (!token) return std::nullopt;
    const std::optional<ClockTime> time = clockTime(utf8(token->text));
    if (!time) return std::nullopt;

    const Calendar clock = clockCalendar(icu::UnicodeString::fromUTF8(message), calendar);
    return UntilTime::next(time->hour, time->minute, now, clock);
}

}  // namespace beamwisp::UsageLimitParser
