#pragma once

#include "Foundation/Date.hpp"
#include "Foundation/PropertyList.hpp"

#include <optional>
#include <string>

// Reads the dictionaries that describe power assertions and power events. A value of another
// kind than the one asked for counts as missing.
namespace beamwisp::PowerDictionary {

using Dictionary = PropertyListValue::Dictionary;

// The text under the key; nullptr when the key is missing or holds no text.
const std::string* text(const Dictionary& dictionary, const std::string& key);

// The integer value of the number under the key. Booleans, integers and doubles are numbers;
// a Boolean reads as 0 or 1 and a double is truncated toward zero (clamped, NaN 0). Absent when
// the key is missing or holds no number (a numeric text is no number).
std::optional<long long> integer(const Dictionary& dictionary, const std::string& key);

// The date under the key; absent when the key is missing or holds no date.
std::optional<Date> date(const Dictionary& dictionary, const std::string& key);

}  // namespace beamwisp::PowerDictionary
