/*
 * Tries a text as plain seconds, then as seconds with a trailing "s", and last as a duration in
 * minutes; the first reading that succeeds is the result.
 */
#include "BeamwispKit/Remote/DurationText.hpp"

#include "BeamwispKit/Sessions/DurationParser.hpp"
#include "Foundation/Numbers.hpp"
#include "Foundation/Text.hpp"

#include <string>

namespace beamwisp::DurationText {
namespace {

std::optional<long long> positiveInteger(std::string_view text) {
    const std::optional<long long> number = parseInt64(text);
    // Zero and negatives count as unread, so the later readings still get their turn.
    if (number && *number > 0) return number;
    return std::nullopt;
}

}  // namespace

std::optional<long long> seconds(std::string_view text) {
    const std::string normalized = Text::trimmingWhitespace(Text::lowercased(text));
    // Has to come before DurationParser, which takes a bare number as minutes: "90" is 90 seconds
    // here, not 5400.
    if (const auto count = positiveInteger(normalized)) return count;
    if (normalized.ends_with('s')) {
        if (const auto count = positiveInteger(std::string_view(normalized).substr(0, normalized.size() - 1)))
            return count;
    }
    // At most DurationParser::maxMinutes, so the product fits.
    if (const auto minutes = DurationParser::minutes(normalized)) return *minutes * 60;
    return std::nullopt;
}

}  // namespace beamwisp::DurationText
