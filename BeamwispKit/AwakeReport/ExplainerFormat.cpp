/*
 * Words the age and the type of a hold, choosing a coarser form as the age grows: minutes below an
 * hour, hours and minutes below two days, whole days from there.
 */
#include "BeamwispKit/AwakeReport/ExplainerFormat.hpp"

#include "Foundation/Numbers.hpp"

#include <cstdio>

namespace beamwisp::ExplainerFormat {
namespace {

constexpr long long minutesPerDay = 1440;
constexpr long long dayFormFrom = 2 * minutesPerDay;

}  // namespace

std::optional<std::string> age(std::optional<Date> since, Date now) {
    if (!since) return std::nullopt;
    const double elapsed = now.secondsSince(*since);
    // Also catches an elapsed time that is not a number, which has no minutes to show.
    if (!(elapsed >= 60)) return "just now";
    const long long minutes = saturatingInt64(elapsed / 60);
    if (minutes < 60) return "for " + std::to_string(minutes) + " min";
    // 1500 minutes give "for 25h 00m" and 2879 give "for 47h 59m"; 2880 reach the day form as "for
    // 2 days".
    if (minutes < dayFormFrom) {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "for %lldh %02lldm", minutes / 60, minutes % 60);
        return buffer;
    }
    return "for " + std::to_string(minutes / minutesPerDay) + " days";
}

// Type names are matched exactly, case included.
std::string_view typeLabel(std::string_view type) {
    if (type == "PreventUserIdleDisplaySleep" || type == "NoDisplaySleepAssertion") return "Keeps the display on";
    if (type == "PreventSystemSleep") return "Prevents all sleep";
    return "Prevents idle sleep";
}

}  // namespace beamwisp::ExplainerFormat
