/*
 * Computes zero-based tab positions from relative moves and from typed digits, keeping both within
 * the given count.
 */
#include "BeamwispKit/Settings/SettingsTabNavigation.hpp"

#include "Foundation/Text.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace beamwisp::SettingsTabNavigation {

long long step(long long from, long long by, long long count) {
    if (count <= 0) return 0;
    long long target = 0;
    if (__builtin_add_overflow(from, by, &target)) {
        // A sum can overflow only in the direction of `by`, so its sign picks the limit, which the
        // clamp then brings to the first or last tab.
        target = by < 0 ? std::numeric_limits<long long>::min() : std::numeric_limits<long long>::max();
    }
    return std::clamp(target, 0LL, count - 1);
}

std::optional<long long> index(std::string_view forDigit, long long count) {
    if (Text::characterCount(forDigit) != 1) return std::nullopt;
    const auto value = Text::numericValue(forDigit);
    // Refuses fraction characters such as "½", whose numeric value is 0.5.
    if (!value || *value != std::floor(*value)) return std::nullopt;
    if (*value <= 0 || *value > static_cast<double>(std::min(count, 9LL))) return std::nullopt;
    return static_cast<long long>(*value) - 1;
}

}  // namespace beamwisp::SettingsTabNavigation
