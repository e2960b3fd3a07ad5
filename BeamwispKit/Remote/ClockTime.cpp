/*
 * Reads a typed clock time in steps: parse brings the text to one spelling and sets "am" or "pm"
 * aside, hourAndMinute splits the rest into two numbers, and parse then converts twelve-hour times
 * and checks the ranges.
 */
#include "BeamwispKit/Remote/ClockTime.hpp"

#include "BeamwispKit/Support/HashCombine.hpp"
#include "Foundation/Numbers.hpp"
#include "Foundation/Text.hpp"

#include <algorithm>
#include <string>

namespace beamwisp {
namespace {

// The numbers as typed, with no range check yet: "2575" gives 25 and 75.
struct HourAndMinute {
    long long hour;
    long long minute;
};

std::optional<HourAndMinute> hourAndMinute(std::string_view text) {
    const std::size_t colon = text.find(':');
    if (colon != std::string_view::npos) {
        const std::string_view hours = text.substr(0, colon);
        const std::string_view minutes = text.substr(colon + 1);
        if (hours.empty() || minutes.size() != 2) return std::nullopt;  // a second ":" makes it longer
        const auto hour = parseInt64(hours);
        const auto minute = parseInt64(minutes);
        if (!hour || !minute) return std::nullopt;
        return HourAndMinute{*hour, *minute};
    }
    // An integer of four or fewer characters is ASCII, so bytes count as characters here.
    if (text.size() != 4 && text.size() != 1 && text.size() != 2) return std::nullopt;
    const auto number = parseInt64(text);
    if (!number) return std::nullopt;
    // "0730" is read as 730, which gives hour 7 and minute 30.
    if (text.size() == 4) return HourAndMinute{*number / 100, *number % 100};
    return HourAndMinute{*number, 0};
}

}  // namespace

std::optional<ClockTime> ClockTime::parse(std::string_view text) {
    std::string normalized = Text::lowercased(text);
    std::erase(normalized, ' ');
    // By now "6.30 PM" has become "6:30pm".
    std::replace(normalized.begin(), normalized.end(), '.', ':');
    std::optional<bool> afterNoon;  // set for a twelve-hour time
    if (normalized.ends_with("am") || normalized.ends_with("pm")) {
        afterNoon = normalized.ends_with("pm");
        // A bare "am" leaves an empty text, which hourAndMinute refuses.
        normalized.resize(normalized.size() - 2);
    }
    std::optional<HourAndMinute> time = hourAndMinute(normalized);
    if (!time) return std::nullopt;
    if (afterNoon) {
        if (time->hour < 1 || time->hour > 12) return std::nullopt;
        // The remainder turns 12 into 0 first, so 12am is 0, 12pm is 12 and 6pm is 18.
        time->hour = time->hour % 12 + (*afterNoon ? 12 : 0);
    }
    // Also catches signed input: "-030" gives hour 0 and minute -30.
    if (time->hour < 0 || time->hour > 23 || time->minute < 0 || time->minute > 59) return std::nullopt;
    return ClockTime{static_cast<int>(time->hour), static_cast<int>(time->minute)};
}

}  // namespace beamwisp

std::size_t std::hash<beamwisp::ClockTime>::operator()(const beamwisp::ClockTime& time) const noexcept {
    return beamwisp::combinedHash(time.hour, time.minute);
}
