/*
 * Reads a reset time out of free text in steps, giving up with an absent result as soon as one
 * fails. resetDate looks for the word "limit", then the reset phrase, then a time directly after
 * it, which clockTime turns into a 24-hour hour and minute. The words are matched in a lowercased
 * copy, but the zone is looked up in the original message. UntilTime then finds the next moment
 * with that time in the chosen zone.
 */
#include "BeamwispKit/Scheduling/UsageLimitParser.hpp"

#include "BeamwispKit/Sessions/UntilTime.hpp"
#include "BeamwispKit/Support/Splitting.hpp"
#include "Foundation/Numbers.hpp"
#include "Foundation/RegularExpression.hpp"
#include "Foundation/Text.hpp"

#include <string>
#include <vector>

namespace beamwisp::UsageLimitParser {
namespace {

const RegularExpression& resetPhrase() {
    // The closing space is required and is part of the match, so the text after it begins with the
    // time itself: "resets at 3pm" leaves "3pm".
    static const RegularExpression pattern("reset(s|ting)?( at)? ");
    return pattern;
}

const RegularExpression& timeToken() {
    // Anchored at the start, so a time further on in the text is not picked up. It takes two
    // digits at most: "2026" yields "20", which clockTime then turns down as a bare hour.
    static const RegularExpression pattern(R"(^(\d{1,2})(:(\d{2}))?\s*(am|pm)?)");
    return pattern;
}

const RegularExpression& zoneName() {
    static const RegularExpression pattern(R"(\(([A-Za-z_]+/[A-Za-z_/]+|UTC|GMT)\))");
    return pattern;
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
    // Both suffixes are read before they are removed, since the digits left over no longer tell
    // morning from afternoon.
    const bool pm = token.ends_with("pm");
    const bool am = token.ends_with("am");
    removeAll(token, "am");
    removeAll(token, "pm");

    // The pieces are views into token, so it must not change from here on.
    const std::vector<std::string_view> pieces = splitOmittingEmpty(token, ":");
    const std::optional<long long> hourNumber = pieces.empty() ? std::nullopt : parseInt64(pieces[0]);
    if (!hourNumber) return std::nullopt;
    const long long minute = pieces.size() >= 2 ? parseInt64(pieces[1]).value_or(0) : 0;

    long long hour = *hourNumber;
    if (am || pm) {
        if (hour < 1 || hour > 12) return std::nullopt;
        // Twelve counts as zero before the afternoon is added: 12am gives 0, 12pm gives 12 and 3pm
        // gives 15.
        hour = (hour == 12 ? 0 : hour) + (pm ? 12 : 0);
    } else if (pieces.size() < 2) {
        return std::nullopt;
    }
    // Turns down times such as "24:00" and "17:75", which the pattern lets through.
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59) return std::nullopt;
    return ClockTime{static_cast<int>(hour), static_cast<int>(minute)};
}

// The calendar, in the zone named in the message when there is a known one.
Calendar clockCalendar(std::string_view message, const Calendar& calendar) {
    const auto zone = zoneName().firstMatch(message);
    // Index 0 is the first captured group, the name without its parentheses.
    if (!zone || !zone->groups[0]) return calendar;
    const std::optional<TimeZone> named = TimeZone::named(*zone->groups[0]);
    if (!named) return calendar;
    return Calendar(*named, calendar.firstWeekday());
}

}  // namespace

std::optional<Date> resetDate(std::string_view message, Date now, const Calendar& calendar) {
    const std::string lowered = Text::lowercased(message);
    if (lowered.find("limit") == std::string::npos) return std::nullopt;

    // Only the first phrase is tried: "resets soon, resets at 3pm" gives no date, because "soon"
    // is not a time.
    const auto phrase = resetPhrase().firstMatch(lowered);
    if (!phrase) return std::nullopt;
    // A view into lowered, which therefore has to outlive it; the positions in token count from
    // the start of this tail.
    const std::string_view tail = std::string_view(lowered).substr(phrase->end);
    const auto token = timeToken().firstMatch(tail);
    if (!token) return std::nullopt;
    const std::optional<ClockTime> time = clockTime(std::string(tail.substr(token->begin, token->end - token->begin)));
    if (!time) return std::nullopt;

    // Takes the message as written: the pattern accepts "UTC" and "GMT" in capitals only.
    const Calendar clock = clockCalendar(message, calendar);
    return UntilTime::next(time->hour, time->minute, now, clock);
}

}  // namespace beamwisp::UsageLimitParser
