/*
 * Collects the things that may still put the machine to sleep or end the session, and words each
 * for display. SleepTrap::evaluate takes the raw schedules and settings, lets two helpers reduce
 * the schedules to at most one trap each, and returns the traps in a fixed order. The factories
 * store every kind in the same members, so m_first and m_second mean different things by kind. The
 * optional accessors return a value only for the kind it belongs to, while id and text switch on
 * the kind before reading the members.
 */
#include "BeamwispKit/AwakeReport/SleepTrap.hpp"

#include "BeamwispKit/AwakeReport/PowerDictionary.hpp"
#include "BeamwispKit/Sessions/AwakeFormat.hpp"
#include "BeamwispKit/Support/HashCombine.hpp"
#include "BeamwispKit/Support/Joining.hpp"
#include "Foundation/Text.hpp"

#include <array>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace beamwisp {
namespace {

constexpr double horizonSeconds = 86'400;
// Bit 0 is Monday and bit 6 Sunday, the order of dayNames: 0x1f covers Monday to Friday and 0x60
// Saturday and Sunday.
constexpr long long everyDayBits = 0x7f;
constexpr long long weekdayBits = 0x1f;
constexpr long long weekendBits = 0x60;
constexpr std::array<std::string_view, 7> dayNames = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};

// The shortest text that reads back as the same double, in the form the ids have always used:
// positional with at least one fractional digit ("1700000000.0", "1700000000.5") from 1e-4 up to
// 2^54, and with an exponent beyond ("1e-05", "1.8014398509481984e+16").
std::string roundTripDecimal(double value) {
    char buffer[400];
    const double magnitude = std::fabs(value);
    // Zero is named apart because it lies below 1e-4 yet is written as "0.0". Infinite values and
    // NaN take the scientific branch, which keeps them from gaining a ".0" below.
    const bool positional = std::isfinite(value) && (magnitude == 0 || (magnitude >= 1e-4 && magnitude < 0x1p54));
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value,
                                      positional ? std::chars_format::fixed : std::chars_format::scientific);
    std::string text(buffer, result.ptr);
    if (positional && text.find('.') == std::string::npos) text += ".0";
    return text;
}

// The kind is matched without regard to case, and anything but the two named gives "sleep".
std::string_view verb(std::string_view eventKind) {
    const std::string lowered = Text::lowercased(eventKind);
    if (lowered == "shutdown") return "shut down";
    if (lowered == "restart") return "restart";
    return "sleep";
}

std::string weekdayPhrase(long long weekdays) {
    // Bits above Sunday are dropped first. No day left reads as every day, which is also how a
    // schedule without weekdays comes out; 0x15 has bits 0, 2 and 4 and gives "on Mon, Wed, Fri".
    const long long days = weekdays & everyDayBits;
    if (days == 0 || days == everyDayBits) return "every day";
    if (days == weekdayBits) return "on weekdays";
    if (days == weekendBits) return "on weekends";
    std::vector<std::string> names;
    for (std::size_t day = 0; day < dayNames.size(); ++day) {
        if ((days & (1LL << day)) != 0) names.emplace_back(dayNames[day]);
    }
    return "on " + joined(names, ", ");
}

// The earliest sleep-like event after now and no later than a day ahead; the first of equals.
std::optional<SleepTrap> nextScheduled(const std::vector<PropertyListValue::Dictionary>& events, Date now) {
    const Date horizon = now.adding(horizonSeconds);
    std::optional<SleepTrap> earliest;
    for (const auto& event : events) {
        const std::string* kind = PowerDictionary::text(event, "eventtype");
        if (!kind || !SleepTrap::isSleepLike(*kind)) continue;
        const std::optional<Date> at = PowerDictionary::date(event, "time");
        // An event at this very moment is out and one exactly 86,400 seconds ahead is in.
        if (!at || !(*at > now && *at <= horizon)) continue;
        // The strict comparison keeps the one listed first of two events at the same time.
        // Dereferencing date() is valid here, because earliest only ever holds a scheduled trap.
        if (!earliest || *at < *earliest->date()) earliest = SleepTrap::scheduled(*kind, *at);
    }
    return earliest;
}

std::optional<SleepTrap> repeatingPowerOff(const std::optional<PropertyListValue::Dictionary>& schedule) {
    if (!schedule || schedule->empty()) return std::nullopt;
    const std::string* kind = PowerDictionary::text(*schedule, "eventtype");
    if (!kind || !SleepTrap::isSleepLike(*kind)) return std::nullopt;
    // In a repeating schedule "time" is a number of minutes, whereas in a scheduled event it is a
    // date.
    const std::optional<long long> minuteOfDay = PowerDictionary::integer(*schedule, "time");
    if (!minuteOfDay) return std::nullopt;
    return SleepTrap::repeating(*kind, *minuteOfDay, PowerDictionary::integer(*schedule, "weekdays").value_or(0));
}

}  // namespace

SleepTrap SleepTrap::scheduled(std::string eventKind, Date at) {
    return SleepTrap(Kind::scheduled, std::move(eventKind), at, 0, 0);
}

// m_first holds the minute of the day and m_second the weekday bits; autoLogout keeps its seconds
// in m_first instead. The empty Date is filler that date() hides.
SleepTrap SleepTrap::repeating(std::string eventKind, long long minuteOfDay, long long weekdays) {
    return SleepTrap(Kind::repeating, std::move(eventKind), Date{}, minuteOfDay, weekdays);
}

SleepTrap SleepTrap::autoLogout(long long seconds) { return SleepTrap(Kind::autoLogout, {}, Date{}, seconds, 0); }

SleepTrap SleepTrap::lidClosed() { return SleepTrap(Kind::lidClosed, {}, Date{}, 0, 0); }

std::vector<SleepTrap> SleepTrap::evaluate(const std::vector<PropertyListValue::Dictionary>& scheduled,
                                           const std::optional<PropertyListValue::Dictionary>& repeating,
                                           std::optional<long long> autoLogoutSeconds, bool isLaptop, Date now) {
    std::vector<SleepTrap> traps;
    if (auto next = nextScheduled(scheduled, now)) traps.push_back(std::move(*next));
    if (auto powerOff = repeatingPowerOff(repeating)) traps.push_back(std::move(*powerOff));
    // A missing, zero or negative delay adds no trap.
    if (autoLogoutSeconds && *autoLogoutSeconds > 0) traps.push_back(autoLogout(*autoLogoutSeconds));
    if (isLaptop) traps.push_back(lidClosed());
    return traps;
}

bool SleepTrap::isSleepLike(std::string_view eventKind) {
    const std::string lowered = Text::lowercased(eventKind);
    return lowered == "sleep" || lowered == "shutdown" || lowered == "restart";
}

std::optional<Date> SleepTrap::date() const {
    if (m_kind != Kind::scheduled) return std::nullopt;
    return m_at;
}

// Without the kind test, an automatic logout after 600 seconds would read as minute 600, ten in
// the morning.
std::optional<long long> SleepTrap::minuteOfDay() const {
    if (m_kind != Kind::repeating) return std::nullopt;
    return m_first;
}

std::optional<long long> SleepTrap::weekdays() const {
    if (m_kind != Kind::repeating) return std::nullopt;
    return m_second;
}

std::optional<long long> SleepTrap::seconds() const {
    if (m_kind != Kind::autoLogout) return std::nullopt;
    return m_first;
}

// The event kind goes in as stored, not lower-cased, so "Sleep" and "sleep" give different ids.
// The logout id leaves out the seconds and so stays the same when the delay changes.
std::string SleepTrap::id() const {
    switch (m_kind) {
    case Kind::scheduled: return "scheduled-" + m_eventKind + "-" + roundTripDecimal(m_at.unixSeconds());
    case Kind::repeating:
        return "repeating-" + m_eventKind + "-" + std::to_string(m_first) + "-" + std::to_string(m_second);
    case Kind::autoLogout: return "autoLogout";
    case Kind::lidClosed: return "lid";
    }
    return {};
}

std::string_view SleepTrap::symbol() const {
    switch (m_kind) {
    case Kind::scheduled:
    case Kind::repeating: return "calendar.badge.clock";
    case Kind::autoLogout: return "person.crop.circle.badge.clock";
    case Kind::lidClosed: return "laptopcomputer";
    }
    return {};
}

std::string SleepTrap::text(Date now, const Calendar& calendar, const Locale& locale) const {
    switch (m_kind) {
    case Kind::scheduled:
        return "Scheduled to " + std::string(verb(m_eventKind)) + " at " +
               AwakeFormat::endTime(m_at, now, calendar, locale) + ".";
    case Kind::repeating:
        return "Set to " + std::string(verb(m_eventKind)) + " " + weekdayPhrase(m_second) + " at " +
               repeatingTimeText(now, calendar, locale) + ".";
    case Kind::autoLogout:
        // Whole minutes, at least one: 45 seconds give 1 and 150 give 2.
        return "Logs out after " + AwakeFormat::longDuration(m_first < 60 ? 1 : m_first / 60) + " of inactivity.";
    case Kind::lidClosed: return "Closing the lid sleeps this computer unless it has power and an external display.";
    }
    return {};
}

// The schedule's time of day on today's date, in the locale's style; "%02d:%02d" when the
// calendar has no such date (a minute of the day outside 0...1439, or a day it cannot compute).
std::string SleepTrap::repeatingTimeText(Date now, const Calendar& calendar, const Locale& locale) const {
    const long long hour = m_first / 60;
    const long long minute = m_first % 60;
    // The check comes before the cast, which would alter an hour that does not fit an int. The
    // minute is a remainder of 60 and fits.
    if (hour >= INT_MIN && hour <= INT_MAX) {
        const auto time = calendar.dateBySettingTime(static_cast<int>(hour), static_cast<int>(minute), 0, now);
        if (time) return AwakeFormat::clock(*time, calendar, locale);
    }
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%02lld:%02lld", hour, minute);
    return buffer;
}

}  // namespace beamwisp

std::size_t std::hash<beamwisp::SleepTrap>::operator()(const beamwisp::SleepTrap& trap) const noexcept {
    // Dates and numbers go through the accessors, so those that mean nothing for the trap's kind
    // enter as absent values.
    return beamwisp::combinedHash(static_cast<int>(trap.kind()), trap.eventKind(), trap.date(), trap.minuteOfDay(),
                                  trap.weekdays(), trap.seconds());
}
