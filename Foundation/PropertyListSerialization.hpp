#pragma once

#include "Foundation/PropertyList.hpp"

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace beamwisp {

// Our own typed text form of a property list, used by the file-backed defaults. It keeps every
// kind apart (a Boolean never reads back as an integer) and every double and Date bit for bit.
//
//   file       = "beamwisp-plist 1\n" value
//   value      = "Y" | "N"                          Boolean true, false
//              | "i" decimal ";"                     integer, as std::to_string writes it
//              | "r" real ";" | "t" real ";"         double, Date (seconds since 2001)
//              | "s" bytes | "d" bytes               string, data
//              | "a" count ":" value*               array
//              | "m" count ":" (bytes value)*       dictionary, keys strictly ascending
//   bytes      = count ":" <count raw bytes>
//   real       = shortestDoubleText, or for a NaN "bits:" and 16 upper-case hex digits (payload
//                and sign kept)
//
// Lengths make escaping unnecessary, so strings and data may hold any byte.
namespace PropertyListSerialization {

// Deeper nesting is refused both ways, so a hostile file cannot exhaust the stack.
inline constexpr std::size_t maxNesting = 256;

struct NestingError : std::length_error {
    NestingError() : std::length_error("property list nested too deeply") {}
};

// Throws NestingError for a value nested deeper than maxNesting.
std::string encode(const PropertyListValue& value);
// Absent for anything that encode does not write exactly: wrong header, truncation, trailing
// bytes, unknown tags, duplicate or unordered keys, numbers out of range or spelt otherwise than
// the writer spells them, too deep nesting. So every value has exactly one text.
std::optional<PropertyListValue> decode(std::string_view text);

}  // namespace PropertyListSerialization
}  // namespace beamwisp
