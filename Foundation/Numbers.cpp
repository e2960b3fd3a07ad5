/*
 * Converts between text and numbers without regard to the process locale, and between doubles and
 * 64-bit integers without an undefined cast. The parsers give nothing unless the whole text is a
 * number, and the double conversions test against the 64-bit bounds before they cast.
 */
#include "Foundation/Numbers.hpp"

#include <charconv>
#include <climits>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <locale.h>

namespace beamwisp {
namespace {

// -2^63 is the least 64-bit integer; 2^63, the first double past the largest, no longer fits.
constexpr double int64Bound = 0x1p63;

// Built on the first call and kept for the life of the process.
locale_t cLocale() {
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", nullptr);
    return locale;
}

bool startsWithSpaceOrNul(std::string_view text) {
    switch (text.front()) {
    case ' ':
    case '\t':
    case '\n':
    case '\v':
    case '\f':
    case '\r':
    case '\0': return true;
    default: return false;
    }
}

}  // namespace

std::optional<double> parseCDouble(std::string_view text) {
    // The emptiness test comes first because front() needs a character.
    if (text.empty() || startsWithSpaceOrNul(text)) return std::nullopt;
    const std::string copy(text);  // strtod needs a terminator
    if (copy.find('\0') != std::string::npos) return std::nullopt;
    char* end = nullptr;
    const double value = strtod_l(copy.c_str(), &end, cLocale());
    // "12x" leaves end at the x, and text without a number leaves it at the start.
    if (end != copy.c_str() + copy.size()) return std::nullopt;
    return value;
}

std::string shortestDoubleText(double value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::optional<long long> parseInt64(std::string_view text) {
    // from_chars takes a minus but no plus, so one plus is cut off here; "+-5" is refused before
    // it could read as -5.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (text.empty() || text.front() == '-') return std::nullopt;
    }
    if (text.empty() || text.front() == '+' || text == "-") return std::nullopt;
    long long value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<long long> exactInt64(double value) {
    // NaN fails both comparisons, so the negated range test refuses it too.
    if (!(value >= -int64Bound && value < int64Bound) || std::trunc(value) != value) return std::nullopt;
    return static_cast<long long>(value);
}

long long saturatingInt64(double value) {
    if (std::isnan(value)) return 0;
    if (value >= int64Bound) return LLONG_MAX;
    // -2^63 itself fits and goes on to the cast.
    if (value < -int64Bound) return LLONG_MIN;
    return static_cast<long long>(value);
}

}  // namespace beamwisp
