/*
 * Converts between Unix seconds and UTC text by way of a day count and a time of day. Both
 * directions use years that begin in March, which puts the leap day at the end of the year, and
 * eras of 400 years, which all have 146097 days. Writing accepts any number by clamping it,
 * whereas reading refuses text that is not a valid date in the one fixed form.
 */
#include "Foundation/Date.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace beamwisp {
namespace {

// Days from 1970-01-01 to the civil date (proleptic Gregorian), after Howard Hinnant.
long long daysFromCivil(long long y, unsigned m, unsigned d) {
    y -= m <= 2;
    // Division truncates toward zero, so negative years are shifted to round down: year -1 gives
    // (-1 - 399) / 400 = era -1.
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // March counts as month 0. The formula gives the days before a month: April is month 1, and
    // (153 + 2) / 5 = 31. The unsigned sum with -3 wraps round to the right value.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

struct Civil {
    long long year;
    unsigned month, day;
};

// Reverses daysFromCivil. Day 0 becomes 719468, which is era 4 and day 135080 in it; that gives
// year 369 of the era, day 306 and month 10 counted from March, so 1 January. January and February
// belong to the next civil year, hence 1970 and not 1969.
Civil civilFromDays(long long z) {
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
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

}  // namespace

std::string Date::iso8601() const {
    // Far beyond any real date the text is meaningless anyway; clamping keeps the conversion defined.
    constexpr double limit = 1e17;
    // Rounds down, so that -0.5 falls in the second before the epoch, 1969-12-31T23:59:59Z. NaN is
    // written as the epoch.
    const double unix = std::isnan(unixSeconds()) ? 0.0 : std::clamp(std::floor(unixSeconds()), -limit, limit);
    const long long total = static_cast<long long>(unix);
    long long days = total / 86400;
    long long secondsOfDay = total % 86400;
    // The remainder has the sign of the total: -1 gives day 0 and second -1, corrected to day -1
    // and second 86399.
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

std::optional<Date> Date::fromISO8601(std::string_view text) {
    // Exactly "YYYY-MM-DDTHH:MM:SSZ".
    if (text.size() != 20) return std::nullopt;
    auto digits = [&](std::size_t at, std::size_t count) -> std::optional<unsigned> {
        unsigned value = 0;
        for (std::size_t i = at; i < at + count; ++i) {
            if (text[i] < '0' || text[i] > '9') return std::nullopt;
            value = value * 10 + static_cast<unsigned>(text[i] - '0');
        }
        return value;
    };
    if (text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' || text[16] != ':' || text[19] != 'Z')
        return std::nullopt;
    const auto year = digits(0, 4), month = digits(5, 2), day = digits(8, 2);
    const auto hour = digits(11, 2), minute = digits(14, 2), second = digits(17, 2);
    if (!year || !month || !day || !hour || !minute || !second) return std::nullopt;
    // The month is checked before daysInMonth uses it as an index. 2023-02-29 is refused, and so
    // is a leap second written as 60.
    if (*month < 1 || *month > 12 || *day < 1 || *day > daysInMonth(*year, *month) || *hour > 23 || *minute > 59 ||
        *second > 59)
        return std::nullopt;
    const long long days = daysFromCivil(*year, *month, *day);
    const double unix = static_cast<double>(days * 86400 + *hour * 3600 + *minute * 60 + *second);
    return Date::fromUnix(unix);
}

}  // namespace beamwisp
