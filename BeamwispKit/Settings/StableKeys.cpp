/*
 * Derives a text identity for each activity record: stableKey joins a record's date, kind, holder
 * kind and detail with "|", and stableIDs sends all those keys through unique, which tells repeats
 * apart. The date part comes from decimalDescription, which rearranges the digits that
 * std::to_chars produces. No state is kept between calls, so the same records in the same order
 * give the same texts.
 */
#include "BeamwispKit/Settings/StableKeys.hpp"

#include "BeamwispKit/Activity/ActivityRecord.hpp"

#include <charconv>
#include <cmath>
#include <map>
#include <string_view>

namespace beamwisp::StableKeys {
namespace {

// The usual decimal description of a double: the shortest round-trip digits, in positional form
// with at least one fraction digit from 1e-4 up to 1e16, else as "1e+16", "2.5e-05".
std::string decimalDescription(double value) {
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    if (value == 0) return std::signbit(value) ? "-0.0" : "0.0";
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    const std::string_view scientific(buffer, result.ptr);
    const auto e = scientific.find('e');
    const bool negative = scientific.front() == '-';
    std::string digits;
    // Drops the sign and the point, leaving bare digits: -1.25e+02 gives "125" here and the
    // exponent 2 below.
    for (const char c : scientific.substr(0, e)) {
        if (c >= '0' && c <= '9') digits += c;
    }
    int exponent = 0;
    // std::from_chars takes a leading "-" but no "+", so a plus sign is stepped over while a minus
    // is left to be parsed.
    std::from_chars(scientific.data() + e + (scientific[e + 1] == '+' ? 2 : 1), scientific.data() + scientific.size(),
                    exponent);
    const std::string sign = negative ? "-" : "";
    if (exponent < -4 || exponent >= 16) {
        std::string mantissa = digits.substr(0, 1);
        if (digits.size() > 1) mantissa += "." + digits.substr(1);
        const std::string exponentDigits = std::to_string(std::abs(exponent));
        return sign + mantissa + (exponent < 0 ? "e-" : "e+") + (exponentDigits.size() < 2 ? "0" : "") + exponentDigits;
    }
    // 0.00025 has the digits "25" and the exponent -4, so three zeros go after "0." and the result
    // is "0.00025".
    if (exponent < 0) return sign + "0." + std::string(-exponent - 1, '0') + digits;
    const auto wholeDigits = static_cast<std::size_t>(exponent) + 1;
    // 86400 has the digits "864" and the exponent 4: five whole digits are needed, so two zeros
    // and ".0" are appended.
    if (digits.size() <= wholeDigits) return sign + digits + std::string(wholeDigits - digits.size(), '0') + ".0";
    return sign + digits.substr(0, wholeDigits) + "." + digits.substr(wholeDigits);
}

}  // namespace

std::vector<std::string> unique(std::span<const std::string> keys) {
    std::vector<std::string> result(keys.size());
    // The map holds views into the caller's strings, not copies, so keys must stay unchanged
    // during the call.
    std::map<std::string_view, long long> seen;
    // Running backwards gives the last occurrence the count 1 and so the bare key. The decrement
    // inside the test lets the unsigned index reach 0 and skips the loop for an empty span.
    for (std::size_t i = keys.size(); i-- > 0;) {
        const long long count = ++seen[keys[i]];
        result[i] = count == 1 ? keys[i] : keys[i] + "#" + std::to_string(count);
    }
    return result;
}

std::string stableKey(const ActivityRecord& record) {
    const std::string holderKind = record.holderKind ? std::string(record.holderKind->rawValue()) : "";
    return decimalDescription(record.date.secondsSinceReferenceDate) + "|" + std::string(record.kind.rawValue()) + "|" +
           holderKind + "|" + record.detail;
}

std::vector<std::string> stableIDs(std::span<const ActivityRecord> records) {
    std::vector<std::string> keys;
    keys.reserve(records.size());
    for (const ActivityRecord& record : records) keys.push_back(stableKey(record));
    return unique(keys);
}

}  // namespace beamwisp::StableKeys
