/*
 * Turns URL text into a command value. The URL is split into components, its query flattened into
 * a map, and its verb picked from the host or path; the verb then selects the helper that reads
 * the query. A helper signals input it refuses with an absent value, which parse passes on, so a
 * caller gets a complete command or none. The date and calendar affect only a start that carries
 * "until".
 */
#include "BeamwispKit/Remote/URLCommand.hpp"

#include "BeamwispKit/Remote/ClockTime.hpp"
#include "BeamwispKit/Remote/URLComponents.hpp"
#include "BeamwispKit/Sessions/DurationParser.hpp"
#include "BeamwispKit/Sessions/UntilTime.hpp"
#include "BeamwispKit/Support/HashCombine.hpp"
#include "Foundation/Numbers.hpp"
#include "Foundation/Text.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

namespace beamwisp {
namespace {

using Query = std::map<std::string, std::string>;

// An item without "=" is stored with an empty value, so a bare "indefinitely" still counts as
// present. Names differing only in case share one entry: "minutes=5&Minutes=9" leaves 9.
Query queryMap(const URLComponents& components) {
    Query query;
    for (const auto& item : components.queryItems())
        query.insert_or_assign(Text::lowercased(item.name), item.value.value_or(""));
    return query;
}

// Null means the key is absent, which differs from an empty value. The pointer refers into the
// map, so the map must outlive it. Keys are stored lowercased, so name has to be lowercase too.
const std::string* find(const Query& query, const char* name) {
    const auto found = query.find(name);
    return found == query.end() ? nullptr : &found->second;
}

// An unknown flag counts as no wish and does not refuse the command.
std::optional<bool> displayWish(const Query& query) {
    const std::string* value = find(query, "display");
    if (!value) return std::nullopt;
    const std::string flag = Text::lowercased(*value);
    if (flag == "1" || flag == "true" || flag == "yes" || flag == "on") return true;
    if (flag == "0" || flag == "false" || flag == "no" || flag == "off") return false;
    return std::nullopt;
}

std::string verb(const URLComponents& components) {
    std::string_view text = components.host && !components.host->empty() ? *components.host : components.path;
    while (text.starts_with('/')) text.remove_prefix(1);
    while (text.ends_with('/')) text.remove_suffix(1);
    return Text::lowercased(text);
}

// The duration of a start command (absent: the default one), or no command at all when the
// deciding key does not read.
std::optional<std::optional<AwakeDuration>> startDuration(const Query& query, Date now, const Calendar& calendar) {
    // The first key present decides alone: "until=x&minutes=30" is refused and does not fall back
    // to the 30 minutes.
    if (const std::string* until = find(query, "until")) {
        const std::optional<ClockTime> time = ClockTime::parse(*until);
        if (!time) return std::nullopt;
        return AwakeDuration::until(UntilTime::next(time->hour, time->minute, now, calendar));
    }
    const std::string* hours = find(query, "hours");
    const std::string* minutes = find(query, "minutes");
    if (hours || minutes) {
        const auto read = [](const std::string* text) { return text ? DurationParser::number(*text).value_or(0) : 0; };
        // "hours=1&minutes=20" gives 80. Rounding comes before the range check, so a total of 0.5
        // becomes 1 and passes, while 0.4 becomes 0 and is refused.
        const double total = std::round(read(hours) * 60 + read(minutes));  // halves away from zero
        // Not finite fails the range check as well.
        if (!(total >= 1 && total <= DurationParser::maxMinutes)) return std::nullopt;
        // Must stay behind the range check, as converting a double that long long cannot hold is
        // undefined.
        return AwakeDuration::minutes(static_cast<long long>(total));
    }
    if (const std::string* duration = find(query, "duration")) {
        const std::optional<long long> count = DurationParser::minutes(*duration);
        if (!count) return std::nullopt;
        return AwakeDuration::minutes(*count);
    }
    if (find(query, "indefinitely")) return AwakeDuration::indefinitely();
    // A present outer optional around an absent duration: start with the default. Plain
    // std::nullopt here would refuse the command instead.
    return std::optional<AwakeDuration>();
}

std::optional<URLCommand> extendCommand(const Query& query) {
    const std::string* text = find(query, "minutes");
    const std::optional<long long> minutes = text ? parseInt64(*text) : std::nullopt;
    // Compared on both sides, as the magnitude of the smallest 64-bit integer does not exist.
    if (!minutes || *minutes == 0 || *minutes < -DurationParser::maxMinutes || *minutes > DurationParser::maxMinutes)
        return std::nullopt;
    // The sign is kept, so "minutes=-15" yields a command of -15.
    return URLCommand::extend(*minutes);
}

}  // namespace

std::optional<long long> URLCommand::minutes() const {
    if (m_kind != Kind::extend) return std::nullopt;
    return m_minutes;
}

std::optional<URLCommand> URLCommand::parse(std::string_view url, Date now, const Calendar& calendar) {
    const std::optional<URLComponents> components = URLComponents::parse(url);
    if (!components || Text::lowercased(components->scheme) != scheme) return std::nullopt;
    const Query query = queryMap(*components);
    const std::string name = verb(*components);
    if (name == "start" || name == "on" || name == "activate") {
        const auto duration = startDuration(query, now, calendar);
        // Tests only the outer optional; an absent inner one goes on to start as the default
        // duration.
        if (!duration) return std::nullopt;
        return start(*duration, displayWish(query));
    }
    if (name == "stop" || name == "off" || name == "deactivate") return stop();
    if (name == "toggle") return toggle(displayWish(query));
    if (name == "extend" || name == "adjust") return extendCommand(query);
    return std::nullopt;
}

}  // namespace beamwisp

// Uses the case and payloads that == compares, so equal commands hash alike.
std::size_t std::hash<beamwisp::URLCommand>::operator()(const beamwisp::URLCommand& command) const noexcept {
    return beamwisp::combinedHash(static_cast<int>(command.kind()), command.duration(), command.display(),
                                  command.minutes());
}
