#pragma once

#include "BeamwispKit/Sessions/DurationParser.hpp"
#include "BeamwispKit/Storage/JSONCoding.hpp"
#include "BeamwispKit/Storage/OrderedJSON.hpp"
#include "Foundation/Calendar.hpp"
#include "Foundation/Date.hpp"

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace beamwisp {

// How long a keep-awake session lasts: a number of minutes from its start, until an instant,
// or with no end. Compared and hashed by case and payload.
class AwakeDuration {
public:
    enum class Kind { minutes, until, indefinitely };

    // The count is not validated: zero and negative counts end at once (see endDate).
    static constexpr AwakeDuration minutes(long long count) { return AwakeDuration(Kind::minutes, count, Date{}); }
    static constexpr AwakeDuration until(Date end) { return AwakeDuration(Kind::until, 0, end); }
    static constexpr AwakeDuration indefinitely() { return AwakeDuration(Kind::indefinitely, 0, Date{}); }

    static constexpr std::array<long long, 6> defaultPresetMinutes = {15, 30, 60, 120, 240, 480};
    // minutes of each default preset, then indefinitely.
    static std::vector<AwakeDuration> presets();

    Kind kind() const { return m_kind; }
    // The payload of a minutes duration; absent for the other cases.
    std::optional<long long> minuteCount() const;
    // The payload of an until duration; absent for the other cases.
    std::optional<Date> untilDate() const;

    // The latest end a session started at `now` may have: a week ahead, the longest duration
    // there is (DurationParser::maxMinutes). Every way in refuses or clamps an end past it.
    static constexpr Date latestEnd(Date now) {
        return now.adding(static_cast<double>(DurationParser::maxMinutes) * secondsPerMinute);
    }

    // The same duration held to a week: more minutes than DurationParser::maxMinutes become that
    // many, an until date past latestEnd(now) (or no number at all) becomes latestEnd(now).
    AwakeDuration bounded(Date now) const;

    // minutes: start + max(n, 0) minutes; until: its instant whatever the start; indefinitely: absent.
    std::optional<Date> endDate(Date start) const;
    bool isTimed() const { return m_kind != Kind::indefinitely; }

    // "2 hours 30 minutes", "Until 9:41 AM tomorrow", "Indefinitely".
    std::string label(Date now, const Calendar& calendar, const Locale& locale) const;
    // The same with the current date, calendar and locale of UserContext::current().
    std::string label() const;
    // "1h 30m", "Until", "∞".
    std::string shortLabel() const;

    // "m:90" or "indefinitely"; an until duration has no stored text.
    std::optional<std::string> storageString() const;
    // Reads a storage string; absent for anything unusable, a count outside 1...maxMinutes
    // included, so that a stored or imported duration is never longer than a typed one.
    static std::optional<AwakeDuration> fromStorageString(std::string_view text);

    // {"minutes":{"_0":90}}, {"until":{"_0":<date>}} or {"indefinitely":{}}; the date takes the
    // enclosing document's form.
    OrderedJSON toJSON(JSONDateForm dateForm) const;
    // Members other than the three case names are ignored. Throws JSONDecodingError: typeMismatch
    // "Invalid number of keys found, expected one." unless exactly one case member is present,
    // and the reader's own errors for a missing or ill-typed "_0". The count is not validated.
    static AwakeDuration fromJSON(const OrderedJSON& json, JSONDateForm dateForm);

    friend constexpr bool operator==(const AwakeDuration&, const AwakeDuration&) = default;

private:
    constexpr AwakeDuration(Kind kind, long long count, Date end) : m_kind(kind), m_minutes(count), m_until(end) {}

    // Payloads of the other cases stay at their zero values, so the defaulted == compares by case.
    Kind m_kind;
    long long m_minutes;
    Date m_until;
};

}  // namespace beamwisp

template <>
struct std::hash<beamwisp::AwakeDuration> {
    std::size_t operator()(const beamwisp::AwakeDuration& duration) const noexcept;
};
