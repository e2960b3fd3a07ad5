/*
 * Converts instants to and from ISO 8601 text with integer calendar arithmetic, without the C
 * library's time functions or a time zone database. Both directions meet at a count of days from
 * 1970-01-01: writing splits Unix seconds into days and seconds of the day and turns the days into
 * a civil date, while reading checks the fields, rebuilds the count and takes the offset off. The
 * helpers keep no state, and some rely on their caller having checked lengths and ranges first.
 */
#include "Foundation/Date.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace beamwisp {
namespace {

// Days from 1970-01-01 to the civil date (proleptic Gregorian), after Howard Hinnant.
constexpr long long daysFromCivil(long long y, unsigned m, unsigned d) {
    // Years are counted from March, so a leap day comes last: January 1970 is month 10 of year
    // 1969, which gives day 719468 from 0000-03-01 and so 0 after the final subtraction.
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

struct Civil {
    long long year;
    unsigned month, day;
};

Civil civilFromDays(long long z) {
    z += 719468;
    // Division truncates toward zero, so negative values are shifted first to round down; the day
    // within the 400-year era then stays in 0 ... 146096.
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Leap days come off before dividing by 365: the era's last day, 146096, becomes 145999 and
    // gives year 399, not 400.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long y = static_cast<long long>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    return {y + (m <= 2), m, d};
}

bool isLeap(long long y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

unsigned daysInMonth(long long y, unsigned m) {
    static constexpr unsigned days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && isLeap(y) ? 29 : days[m - 1];
}

// The instants whose text fromISO8601 reads: 0000-01-01T00:00:00Z to 9999-12-31T23:59:59Z.
constexpr long long firstReadableUnix = daysFromCivil(0, 1, 1) * 86400;
constexpr long long lastReadableUnix = daysFromCivil(9999, 12, 31) * 86400 + 86399;

// Takes ASCII digits only, no sign or space; the caller must ensure that at + count lies within
// the text.
std::optional<unsigned> digits(std::string_view text, std::size_t at, std::size_t count) {
    unsigned value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        value = value * 10 + static_cast<unsigned>(text[i] - '0');
    }
    return value;
}

// Seconds east of UTC named by the designator: "Z", or "+hh:mm" / "-hh:mm" where allowed.
std::optional<long long> offsetSeconds(std::string_view designator, ISO8601Zone zone) {
    if (designator == "Z") return 0;
    if (zone != ISO8601Zone::utcOrOffset || designator.size() != 6 || (designator[0] != '+' && designator[0] != '-') ||
        designator[3] != ':')
        return std::nullopt;
    const auto hours = digits(designator, 1, 2), minutes = digits(designator, 4, 2);
    if (!hours || !minutes || *hours > 23 || *minutes > 59) return std::nullopt;
    const long long seconds = *hours * 3600LL + *minutes * 60LL;
    return designator[0] == '+' ? seconds : -seconds;
}

}  // namespace

std::string Date::iso8601() const {
    // Far beyond any real date the text is meaningless anyway; clamping keeps the conversion defined.
    constexpr double limit = 1e17;
    // Clamping would let a NaN through to the integer conversion, which is undefined for it, so it
    // is written as 1970-01-01T00:00:00Z.
    const double unix = std::isnan(unixSeconds()) ? 0.0 : std::clamp(std::floor(unixSeconds()), -limit, limit);
    const long long total = static_cast<long long>(unix);
    long long days = total / 86400;
    long long secondsOfDay = total % 86400;
    // The remainder takes the sign of the total: -1 gives day 0 and second -1, corrected here to
    // day -1 and second 86399, 1969-12-31T23:59:59Z.
    if (secondsOfDay < 0) {
        secondsOfDay += 86400;
        days -= 1;
    }
    const Civil civil = civilFromDays(days);
    char buffer[48];
    // A year before 0000 keeps four digits after its sign, as ISO 8601's expanded years do.
    std::snprintf(buffer, sizeof buffer, "%s%04lld-%02u-%02uT%02lld:%02lld:%02lldZ", civil.year < 0 ? "-" : "",
                  civil.year < 0 ? -civil.year : civil.year, civil.month, civil.day, secondsOfDay / 3600,
                  secondsOfDay / 60 % 60, secondsOfDay % 60);
    return buffer;
}

std::optional<Date> Date::fromISO8601(std::string_view text, ISO8601Zone zone) {
    // "YYYY-MM-DDTHH:MM:SS" and the zone designator.
    if (text.size() < 20) return std::nullopt;
    // The length check must come first, as substr throws past the end. Whatever follows the
    // seconds must be the designator, so fractional seconds are refused.
    const auto offset = offsetSeconds(text.substr(19), zone);
    if (!offset || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' || text[16] != ':')
        return std::nullopt;
    const auto year = digits(text, 0, 4), month = digits(text, 5, 2), day = digits(text, 8, 2);
    const auto hour = digits(text, 11, 2), minute = digits(text, 14, 2), second = digits(text, 17, 2);
    if (!year || !month || !day || !hour || !minute || !second) return std::nullopt;
    // The month is tested before daysInMonth uses it as an array index. A leap second, :60, is
    // refused.
    if (*month < 1 || *month > 12 || *day < 1 || *day > daysInMonth(*year, *month) || *hour > 23 || *minute > 59 ||
        *second > 59)
        return std::nullopt;
    const long long unix = daysFromCivil(*year, *month, *day) * 86400 + *hour * 3600 + *minute * 60 + *second - *offset;
    // Checked after the offset: "0000-01-01T00:30:00+01:00" lies in the year -1.
    if (unix < firstReadableUnix || unix > lastReadableUnix) return std::nullopt;
    return Date::fromUnix(static_cast<double>(unix));
}

}  // namespace beamwisp
