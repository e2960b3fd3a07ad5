/*
 * Works on a length of time that is a minute count, a fixed end date or without end; nearly every
 * method switches on the kind and reads only the value belonging to it. Two written forms exist: a
 * short text, which has no form for an end date, and JSON, which covers all three kinds. The text
 * reader checks the range of minutes, while the JSON reader passes the number on, so bounded is
 * there to cap long lengths and endDate copes with negative ones.
 */
#include "BeamwispKit/Sessions/AwakeDuration.hpp"

#include "BeamwispKit/Sessions/AwakeFormat.hpp"
#include "BeamwispKit/Support/HashCombine.hpp"
#include "Foundation/Numbers.hpp"

#include <algorithm>

namespace beamwisp {
namespace {

constexpr std::string_view minutesPrefix = "m:";
constexpr std::string_view indefinitelyText = "indefinitely";

// The JSON case names, in Kind order.
constexpr std::string_view minutesCase = "minutes";
constexpr std::string_view untilCase = "until";
constexpr std::string_view indefinitelyCase = "indefinitely";

}  // namespace

std::vector<AwakeDuration> AwakeDuration::presets() {
    std::vector<AwakeDuration> presets;
    for (const long long count : defaultPresetMinutes) presets.push_back(minutes(count));
    presets.push_back(indefinitely());
    return presets;
}

std::optional<long long> AwakeDuration::minuteCount() const {
    if (m_kind != Kind::minutes) return std::nullopt;
    return m_minutes;
}

std::optional<Date> AwakeDuration::untilDate() const {
    if (m_kind != Kind::until) return std::nullopt;
    return m_until;
}

AwakeDuration AwakeDuration::bounded(Date now) const {
    switch (m_kind) {
    // Caps from above only; a count of zero or less passes through as it is.
    case Kind::minutes: return minutes(std::min(m_minutes, DurationParser::maxMinutes));
    case Kind::until: {
        const Date latest = latestEnd(now);
        // An end at or before the latest one is kept, even when it already lies in the past.
        return m_until <= latest ? *this : until(latest);
    }
    case Kind::indefinitely: break;
    }
    return *this;
}

std::optional<Date> AwakeDuration::endDate(Date start) const {
    switch (m_kind) {
    // A negative count is taken as 0, so the end is not before the start. The product is formed in
    // doubles, where a huge count cannot overflow an integer.
    case Kind::minutes: return start.adding(static_cast<double>(std::max(m_minutes, 0LL)) * 60);
    case Kind::until: return m_until;
    case Kind::indefinitely: break;
    }
    return std::nullopt;
}

std::string AwakeDuration::shortLabel() const {
    switch (m_kind) {
    case Kind::minutes: return AwakeFormat::shortDuration(m_minutes);
    case Kind::until: return "Until";
    case Kind::indefinitely: break;
    }
    return "\u221E";
}

std::optional<std::string> AwakeDuration::storageString() const {
    switch (m_kind) {
    case Kind::minutes: return std::string(minutesPrefix) + std::to_string(m_minutes);
    // An end date has no text form, so callers have to handle the absent result.
    case Kind::until: break;
    case Kind::indefinitely: return std::string(indefinitelyText);
    }
    return std::nullopt;
}

std::optional<AwakeDuration> AwakeDuration::fromStorageString(std::string_view text) {
    if (text == indefinitelyText) return indefinitely();
    if (!text.starts_with(minutesPrefix)) return std::nullopt;
    const std::optional<long long> count = parseInt64(text.substr(minutesPrefix.size()));
    // Stricter than storageString, which writes whatever count it holds: "m:0" can be written but
    // reads back as absent, while "m:1" is the shortest length accepted.
    if (!count || *count < 1 || *count > DurationParser::maxMinutes) return std::nullopt;
    return minutes(*count);
}

OrderedJSON AwakeDuration::toJSON(JSONDateForm dateForm) const {
    switch (m_kind) {
    case Kind::minutes: return JSONCoding::unlabelled(minutesCase, JSONCoding::integer(m_minutes));
    case Kind::until: return JSONCoding::unlabelled(untilCase, JSONCoding::date(m_until, dateForm));
    case Kind::indefinitely: break;
    }
    return JSONCoding::taggedVariant(indefinitelyCase);
}

AwakeDuration AwakeDuration::fromJSON(const OrderedJSON& json, JSONDateForm dateForm) {
    // The index found is a position in this list and is cast to Kind below, so the names must stay
    // in the order of Kind's values. Swapping two would read one kind as another.
    const JSONCoding::TaggedCase found =
        JSONCoding::readTaggedVariant(json, {minutesCase, untilCase, indefinitelyCase}, dateForm);
    switch (static_cast<Kind>(found.index)) {
    case Kind::minutes: return minutes(found.payload.integer(JSONCoding::unlabelledKey));
    case Kind::until: return until(found.payload.date(JSONCoding::unlabelledKey));
    case Kind::indefinitely: break;
    }
    return indefinitely();
}

}  // namespace beamwisp

std::size_t std::hash<beamwisp::AwakeDuration>::operator()(const beamwisp::AwakeDuration& duration) const noexcept {
    // minuteCount and untilDate are absent unless their kind is the current one, so a value left
    // over from another kind does not affect the hash.
    return beamwisp::combinedHash(static_cast<int>(duration.kind()), duration.minuteCount(), duration.untilDate());
}
