/*
 * Turns minute counts and remaining seconds into the short texts people read, and says how long a
 * countdown text stays valid. The duration functions split minutes into hours and a rest. The
 * countdown rounds every started unit up, and secondsUntilTextChanges uses the same steps, so its
 * boundaries must change together with those of remaining.
 */
#include "BeamwispKit/Sessions/AwakeFormat.hpp"

#include "BeamwispKit/Support/Joining.hpp"
#include "Foundation/Numbers.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace beamwisp::AwakeFormat {
namespace {

constexpr double minimumRedrawDelay = 0.05;

// "1 minute", "2 minutes"; negative counts read as 0.
std::string counted(long long count, const char* singular, const char* plural) {
    if (count == 1) return std::string("1 ") + singular;
    return std::to_string(std::max(count, 0LL)) + " " + plural;
}

std::string twoDigits(long long value) { return (value < 10 ? "0" : "") + std::to_string(value); }

}  // namespace

std::string longDuration(long long minutes) {
    // Negative counts also leave here, so the division and remainder below see only 60 or more.
    if (minutes < 60) return counted(minutes, "minute", "minutes");
    const std::string hours = counted(minutes / 60, "hour", "hours");
    const long long rest = minutes % 60;
    if (rest == 0) return hours;
    return hours + " " + counted(rest, "minute", "minutes");
}

std::string shortDuration(long long minutes) {
    if (minutes < 60) return std::to_string(std::max(minutes, 0LL)) + "m";
    const std::string hours = std::to_string(minutes / 60) + "h";
    const long long rest = minutes % 60;
    if (rest == 0) return hours;
    return hours + " " + std::to_string(rest) + "m";
}

std::string shortDurations(std::span<const long long> minutes) {
    return joined(minutes, ", ", [](long long count) { return shortDuration(count); });
}

long long wholeSecondsUp(double seconds) {
    // Negated because a comparison with NaN is false: NaN takes this exit too and never reaches
    // the conversion.
    if (!(seconds > 0)) return 0;
    return saturatingInt64(std::ceil(seconds));
}

std::string remaining(double seconds) {
    const long long s = wholeSecondsUp(seconds);
    if (s <= 59) return std::to_string(s) + "s";
    // Adding 59 before dividing rounds up: 61 s reads "2m", 3540 s reads "59m".
    if (s <= 3540) return std::to_string((s + 59) / 60) + "m";
    long long hours = s / 3600;
    const long long rest = s % 3600;
    long long minutes = (rest + 59) / 60;
    // Past 59 minutes the rounded-up minutes would read 60: show the next whole hour instead.
    if (rest > 3540) {
        hours += 1;
        minutes = 0;
    }
    return std::to_string(hours) + "h " + twoDigits(minutes) + "m";
}

double secondsUntilTextChanges(double seconds) {
    if (!(seconds > 0)) return std::numeric_limits<double>::infinity();
    // Up to 60 s the text changes at the next lower whole second, above that at the next lower
    // whole minute: 45.3 waits 0.3 s, 90.5 waits 30.5 s for "2m" to become "1m".
    const double delay =
        seconds <= 60 ? seconds - (std::ceil(seconds) - 1) : seconds - (std::ceil(seconds / 60) - 1) * 60;
    return std::max(minimumRedrawDelay, delay);
}

}  // namespace beamwisp::AwakeFormat
