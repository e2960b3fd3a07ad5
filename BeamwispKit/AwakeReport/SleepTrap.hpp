#pragma once

#include "Foundation/Calendar.hpp"
#include "Foundation/Date.hpp"
#include "Foundation/PropertyList.hpp"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace beamwisp {

// Something that can still put the machine to sleep, shut it down, restart it or log the user out
// while it is held awake. Compared and hashed by case and payload; identified by id().
class SleepTrap {
public:
    enum class Kind { scheduled, repeating, autoLogout, lidClosed };

    // A one-time power event; `eventKind` as the power manager gives it ("sleep", "Sleep", ...).
    static SleepTrap scheduled(std::string eventKind, Date at);
    // The repeating power-off schedule. weekdays is a bit set: bit 0 Monday ... bit 6 Sunday.
    static SleepTrap repeating(std::string eventKind, long long minuteOfDay, long long weekdays);
    // Automatic logout after this many seconds without input.
    static SleepTrap autoLogout(long long seconds);
    // Closing the lid of a laptop.
    static SleepTrap lidClosed();

    // The power manager's dictionaries, read as traps in the order scheduled, repeating, automatic
    // logout, lid; each at most once. Of the one-time events only the earliest sleep-like one after
    // now and at most 24 hours ahead counts (the first in the list among equal dates); the repeating
    // schedule counts when sleep-like with a numeric "time"; a logout delay counts when above 0.
    static std::vector<SleepTrap> evaluate(const std::vector<PropertyListValue::Dictionary>& scheduled,
                                           const std::optional<PropertyListValue::Dictionary>& repeating,
                                           std::optional<long long> autoLogoutSeconds, bool isLaptop, Date now);

    // "sleep", "shutdown" or "restart", in any case.
    static bool isSleepLike(std::string_view eventKind);

    Kind kind() const { return m_kind; }
    // The power event's type, for scheduled and repeating traps; empty for the others.
    const std::string& eventKind() const { return m_eventKind; }
    // The payloads of their cases; absent for the other cases.
    std::optional<Date> date() const;
    std::optional<long long> minuteOfDay() const;
    std::optional<long long> weekdays() const;
    std::optional<long long> seconds() const;

    // "scheduled-sleep-1700000000.0", "repeating-shutdown-1410-96", "autoLogout", "lid".
    std::string id() const;
    // The name of the symbol image that stands for the trap.
    std::string_view symbol() const;
    // "Scheduled to sleep at 23:30 today.", "Set to shut down on weekends at 23:30.",
    // "Logs out after 1 hour of inactivity.", or the lid's sentence. Times in the calendar's zone.
    std::string text(Date now, const Calendar& calendar, const Locale& locale) const;

    friend bool operator==(const SleepTrap&, const SleepTrap&) = default;

private:
    SleepTrap(Kind kind, std::string eventKind, Date at, long long first, long long second)
        : m_kind(kind),
          m_eventKind(std::move(eventKind)),
          m_at(at),
          m_first(first),
          m_second(second) {}

    std::string repeatingTimeText(Date now, const Calendar& calendar, const Locale& locale) const;

    // Payloads of the other cases stay at their zero values, so the defaulted == compares by case.
    Kind m_kind;
    std::string m_eventKind;
    Date m_at;
    long long m_first;   // minuteOfDay, or the logout seconds
    long long m_second;  // weekdays
};

}  // namespace beamwisp

template <>
struct std::hash<beamwisp::SleepTrap> {
    std::size_t operator()(const beamwisp::SleepTrap& trap) const noexcept;
};
