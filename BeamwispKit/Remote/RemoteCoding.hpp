#pragma once

#include "BeamwispKit/Storage/JSONCoding.hpp"
#include "BeamwispKit/Storage/OrderedJSON.hpp"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// The control socket's one coder: both ends write and read request and response lines here.
//
// A line is compact JSON, every object's keys in ascending byte order, absent values left out,
// dates as "2025-03-01T17:45:00Z" (UTC, the fraction dropped), and one line feed at the end.
// "/" is written as itself: nothing on the line needs the escape, and paths stay short and
// readable. Reading takes "\/" as well.
//
// Reading is strict about types: a string for a number, a number for a Boolean, an integer
// outside its type or a date with a fraction fails the whole value. A whole number written with
// a fraction or an exponent (30.0, 3e1) is still that integer, as everywhere in JSONCoding. When
// a key occurs twice, its first occurrence counts and the later ones are ignored, like any other
// key the record does not have.
namespace beamwisp::RemoteCoding {

inline constexpr JSONDateForm dateForm = JSONDateForm::iso8601;
inline constexpr JSONWriteOptions writeOptions{.pretty = false, .sortedKeys = true, .escapeSlashes = false};

// The record's JSON text and "\n"; absent when the record cannot be written (a date that is no
// finite number).
template <typename Record>
std::optional<std::string> line(const Record& record) {
    try {
        return JSONCoding::write(record.toJSON(dateForm), writeOptions) + '\n';
    } catch (const JSONEncodingError&) {
        return std::nullopt;
    }
}

// The JSON value of a line without its trailing line feeds and carriage returns (any number of
// either); absent when that is not one JSON value.
std::optional<OrderedJSON> value(std::span<const std::uint8_t> bytes);

// The record a line holds, or absent when it holds none.
template <typename Record>
std::optional<Record> decode(std::span<const std::uint8_t> bytes) {
    const std::optional<OrderedJSON> json = value(bytes);
    if (!json) return std::nullopt;
    try {
        return Record::fromJSON(*json, dateForm);
    } catch (const JSONDecodingError&) {
        return std::nullopt;
    }
}

template <typename Record>
std::optional<Record> decode(std::string_view text) {
    return decode<Record>(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

}  // namespace beamwisp::RemoteCoding
