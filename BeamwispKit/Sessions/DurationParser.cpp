#include "BeamwispKit/Sessions/DurationParser.hpp"

#include "Foundation/Numbers.hpp"
#include "Foundation/Text.hpp"

#include <algorithm>
#include <cmath>
#include <string>

namespace beamwisp::DurationParser {
namespace {

// "1:30": whole hours, then minutes 0...59, each with an optional sign and trimmed of spaces.
// More hours than maxMinutes holds are refused here, before any arithmetic, so that no count
// of any size or sign can overflow it.
std::optional<double> colonMinutes(std::string_view text) {
    const std::size_t colon = text.find(':');
    if (text.find(':', colon + 1) != std::string_view::npos) return std::nullopt;
    const std::optional<long long> hours = parseInt64(Text::trimmingWhitespace(text.substr(0, colon)));
    const std::optional<long long> minutes = parseInt64(Text::trimmingWhitespace(text.substr(colon + 1)));
    if (!hours || *hours < 0 || *hours > maxMinutes / 60) return std::nullopt;
    if (!minutes || *minutes < 0 || *minutes > 59) return std::nullopt;
    return static_cast<double>(*hours * 60 + *minutes);
}

enum class Unit { hours, minutes };

std::optional<Unit> unitNamed(std::string_view word) {
    for (const std::string_view name : {"h", "hr", "hrs", "hour", "hours"})
        if (word == name) return Unit::hours;
    for (const std::string_view name : {"m", "min", "mins", "minute", "minutes"})
        if (word == name) return Unit::minutes;
    return std::nullopt;
}

// "1h 30m", "1.5h", "90 min", "1h30": numbers each followed by a unit word; spaces are skipped,
// even inside a number, and a bare number may only follow an hour unit (it counts as minutes).
std::optional<double> unitMinutes(std::string_view text) {
    const std::u32string characters = Text::codePoints(text);
    std::string numberText;
    double total = 0;
    std::optional<Unit> lastUnit;
    for (std::size_t index = 0; index < characters.size();) {
        const char32_t c = characters[index];
        if (Text::isNumber(c) || c == U'.') {
            numberText += Text::utf8(c);
            ++index;
        } else if (c == U' ') {
            ++index;
        } else if (Text::isLetter(c)) {
            std::u32string word;
            for (; index < characters.size() && Text::isLetter(characters[index]); ++index) word += characters[index];
            const std::optional<double> value = number(numberText);
            const std::optional<Unit> unit = unitNamed(Text::utf8(word));
            if (!value || !unit) return std::nullopt;
            total += *unit == Unit::hours ? *value * 60 : *value;
            lastUnit = unit;
            numberText.clear();
        } else {
            return std::nullopt;
        }
    }
    if (!lastUnit) return std::nullopt;
    if (numberText.empty()) return total;
    const std::optional<double> trailing = number(numberText);
    if (*lastUnit != Unit::hours || !trailing) return std::nullopt;
    return total + *trailing;
}

std::optional<double> value(std::string_view text) {
    if (const std::optional<double> whole = number(text)) return whole;
    if (text.find(':') != std::string_view::npos) return colonMinutes(text);
    return unitMinutes(text);
}

}  // namespace

// strtod would also take hexadecimal ("0x10" as 16), which nobody means when typing a duration.
std::optional<double> number(std::string_view text) {
    std::string_view digits = text;
    if (digits.starts_with('+') || digits.starts_with('-')) digits.remove_prefix(1);
    if (digits.starts_with("0x") || digits.starts_with("0X")) return std::nullopt;
    return parseCDouble(text);
}

std::optional<long long> minutes(std::string_view text) {
    std::string normalized = Text::lowercased(text);
    std::replace(normalized.begin(), normalized.end(), ',', '.');
    normalized = Text::trimmingWhitespaceAndNewlines(normalized);
    if (normalized.empty()) return std::nullopt;
    const std::optional<double> minutes = value(normalized);
    if (!minutes || !std::isfinite(*minutes) || *minutes <= 0) return std::nullopt;
    const double rounded = std::round(*minutes);  // halves away from zero
    if (rounded < 1 || rounded > maxMinutes) return std::nullopt;
    return static_cast<long long>(rounded);
}

}  // namespace beamwisp::DurationParser
