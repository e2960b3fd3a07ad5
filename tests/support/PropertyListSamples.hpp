/*
 * Builds a table of named property list values, fresh on each call, for checking that a value
 * survives being stored. Some samples differ only in kind, such as true, 1 and 1.0, so a form that
 * writes them alike shows up.
 */
#pragma once

#include "Foundation/PropertyList.hpp"

#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace beamwisp::test {

struct PropertyListSample {
    // Points at a string literal in the table below, so nothing has to own it.
    const char* name;
    PropertyListValue value;
};

// Values that a stored form tends to lose or blur: one kind taken for another, a sign, a NaN's
// payload, the last bit of a double, bytes that look like the format's own syntax.
inline std::vector<PropertyListSample> propertyListSamples() {
    using Array = PropertyListValue::Array;
    using Dictionary = PropertyListValue::Dictionary;
    Data everyByte;
    // The counter is an int because a std::uint8_t would wrap from 255 to 0 and never end the
    // loop.
    for (int i = 0; i < 256; ++i) everyByte.push_back(static_cast<std::uint8_t>(i));
    // Strings holding a NUL are given with a length, since a bare literal would stop there: "\0k"
    // with 2 keeps both characters. As plain doubles a NaN differs from itself and -0.0 equals
    // 0.0, so == alone cannot check those two samples.
    return {
        {"Boolean true", true},
        {"Boolean false", false},
        {"integer one, not a Boolean", 1},
        {"integer zero, not a Boolean", 0},
        {"largest integer", LLONG_MAX},
        {"smallest integer", LLONG_MIN},
        {"double that is a whole number", 1.0},
        {"double one tenth", 0.1},
        {"double whose last bit matters", std::nextafter(0.1, 1.0)},
        {"negative zero", -0.0},
        {"smallest subnormal", std::numeric_limits<double>::denorm_min()},
        {"largest double", std::numeric_limits<double>::max()},
        {"infinity", std::numeric_limits<double>::infinity()},
        {"minus infinity", -std::numeric_limits<double>::infinity()},
        {"NaN with sign and payload", std::bit_cast<double>(std::uint64_t{0xFFF8000000001234})},
        {"date with a fraction", Date{740'000'000.123456789}},
        {"date before 2001", Date{-1.5}},
        {"empty string", ""},
        {"string with syntax, lines and NUL", std::string("s3:a;Y:\n\r\t\0end", 15)},
        {"string in UTF-8", "Grüße \u202F日本"},
        {"empty data", Data{}},
        {"data with every byte", everyByte},
        {"empty array", Array{}},
        {"empty dictionary", Dictionary{}},
        {"array of mixed kinds", Array{true, 1, 1.0, "1", Data{1}, Date{1}}},
        {"dictionary with odd keys", Dictionary{{"", 1}, {"a\nb", true}, {std::string("\0k", 2), "v"}, {"é", 2.5}}},
        {"nesting", Dictionary{{"list", Array{Array{}, Dictionary{{"x", Array{false, 0}}}}}}},
    };
}

}  // namespace beamwisp::test
