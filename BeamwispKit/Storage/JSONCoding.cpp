/*
 * Converts between C++ values and OrderedJSON nodes for the stored formats. The JSONCoding
 * functions hold the conversion rules, while JSONObjectReader and JSONObjectWriter find or set
 * members by key and pass them through those functions with their own date form. The read
 * functions call require before they dereference a typed accessor, so that order must be kept.
 * Numbers are held as text in the node, which lets integers and doubles be parsed from the digits
 * as written and lets errors quote them.
 */
#include "BeamwispKit/Storage/JSONCoding.hpp"

#include "Foundation/Numbers.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace beamwisp {
namespace {

// Each noun carries its article because require puts it straight into a sentence, as in "Expected
// to decode an integer but found a string instead."
std::string describe(OrderedJSON::Kind kind) {
    switch (kind) {
    case OrderedJSON::Kind::object: return "an object";
    case OrderedJSON::Kind::array: return "an array";
    case OrderedJSON::Kind::string: return "a string";
    case OrderedJSON::Kind::number: return "a number";
    case OrderedJSON::Kind::boolean: return "a Boolean";
    case OrderedJSON::Kind::null: return "null";
    }
    return "a value";
}

// Throws unless `value` is of `kind`; `expected` names what was asked for.
void require(const OrderedJSON& value, OrderedJSON::Kind kind, std::string_view expected) {
    if (value.kind() == kind) return;
    // Null gets its own error kind, so a caller can tell an empty value from one of the wrong
    // type.
    if (value.isNull())
        throw JSONDecodingError(JSONDecodingError::Kind::valueNotFound,
                                "Expected " + std::string(expected) + " but found null instead.");
    throw JSONDecodingError::typeMismatch("Expected to decode " + std::string(expected) + " but found " +
                                          describe(value.kind()) + " instead.");
}

// Builds the error without throwing it, which keeps the throw visible at the call.
JSONDecodingError numberDoesNotFit(const std::string& text, std::string_view type) {
    return JSONDecodingError::dataCorrupted("Parsed JSON number <" + text + "> does not fit in " + std::string(type) +
                                            ".");
}

// Separates plain digits such as "100", which can be parsed exactly as an integer, from "100.0"
// and "1e2", which need the detour through a double.
bool hasFractionOrExponent(std::string_view text) { return text.find_first_of(".eE") != std::string_view::npos; }

// The shortest round-trip digits without an exponent: milliseconds since 1970 of a date on a whole
// thousand seconds would otherwise read "1.7e+12".
OrderedJSON positionalNumber(double value) {
    const OrderedJSON checked = JSONCoding::number(value);  // throws for a value that is not finite
    char buffer[400];  // the longest fixed form of a finite double has 309 integer digits
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    // Should the digits not fit the buffer, the ordinary number text is used; it may have an
    // exponent but is still valid JSON for the same value.
    if (result.ec != std::errc()) return checked;
    return OrderedJSON::number(std::string(buffer, result.ptr));
}

}  // namespace

namespace JSONCoding {

std::string write(const OrderedJSON& value, const JSONWriteOptions& options) {
    // The pretty layout is requested through the indent alone: two spaces when it is wanted, an
    // empty string otherwise.
    return value.serialized(OrderedJSON::PrintStyle{
        .indent = options.pretty ? "  " : "",
        .colon = " : ",
        .sortedKeys = options.sortedKeys,
        .escapeSlashes = options.escapeSlashes,
    });
}

std::vector<std::uint8_t> writeData(const OrderedJSON& value, const JSONWriteOptions& options) {
    const std::string text = write(value, options);
    return {text.begin(), text.end()};
}

// Views the characters as bytes without copying them, so both overloads share one parser and one
// error path.
OrderedJSON read(std::string_view text) {
    return read(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

OrderedJSON read(std::span<const std::uint8_t> data) {
    try {
        return OrderedJSON::parse(data);
    } catch (const OrderedJSON::ParseError&) {
        // Replaces the parser's error type, so callers need to handle only JSONDecodingError for
        // bad text; the parser's own details are not passed on.
        throw JSONDecodingError::dataCorrupted("The given data was not valid JSON.");
    }
}

OrderedJSON integer(long long value) { return OrderedJSON::number(std::to_string(value)); }

OrderedJSON number(double value) {
    // JSON has no notation for infinity or NaN, so writing their text would produce a document
    // that cannot be parsed.
    if (!std::isfinite(value))
        throw JSONEncodingError("Unable to encode " + shortestDoubleText(value) + " directly in JSON.");
    return OrderedJSON::number(shortestDoubleText(value));
}

OrderedJSON date(Date value, JSONDateForm form) {
    switch (form) {
    case JSONDateForm::secondsSince2001: return number(value.secondsSinceReferenceDate);
    // A date 1.5 seconds after the start of 1970 is written as 1500. The finite check runs on the
    // product, so a multiplication that overflows to infinity throws as well.
    case JSONDateForm::millisecondsSince1970: return positionalNumber(value.unixSeconds() * 1000);
    case JSONDateForm::iso8601: {
        // The returned node is dropped; the call is made only for its exception.
        number(value.secondsSinceReferenceDate);  // a date that is no finite number has no text form
        std::string text = value.iso8601();
        // Beyond the years 0000 to 9999 the text is no internet date-time, and no reader takes it back.
        if (!Date::fromISO8601(text)) throw JSONEncodingError("Unable to encode " + text + " as an ISO 8601 date.");
        return OrderedJSON::string(std::move(text));
    }
    }
    return {};
}

bool readBool(const OrderedJSON& value) {
    require(value, OrderedJSON::Kind::boolean, "a Boolean");
    return *value.boolValue();
}

long long readInteger(const OrderedJSON& value) {
    require(value, OrderedJSON::Kind::number, "an integer");
    const std::string& text = *value.numberText();
    // Plain digits do not go through a double, which holds whole numbers exactly only up to 2^53:
    // 9007199254740993 would come back as 9007199254740992.
    if (!hasFractionOrExponent(text)) {
        if (const auto integer = parseInt64(text)) return *integer;
        // Digits beyond the 64-bit range, such as 9223372036854775808, end here and are not
        // retried as a double, which could only approximate them.
        throw numberDoesNotFit(text, "Int");
    }
    // 1.0 and 1e2 are whole numbers too.
    const auto number = parseCDouble(text);
    // "1e2" becomes 100, while "1.5" has no exact integer and throws below.
    const auto integer = number ? exactInt64(*number) : std::nullopt;
    if (!integer) throw numberDoesNotFit(text, "Int");
    return *integer;
}

double readNumber(const OrderedJSON& value) {
    require(value, OrderedJSON::Kind::number, "a number");
    const std::string& text = *value.numberText();
    const auto number = parseCDouble(text);
    // "1e999" is valid JSON but too large for a double, so an infinite result is refused along
    // with text that does not parse.
    if (!number || !std::isfinite(*number)) throw numberDoesNotFit(text, "Double");
    return *number;
}

std::string readString(const OrderedJSON& value) {
    require(value, OrderedJSON::Kind::string, "a string");
    return *value.stringValue();
}

// Returns a reference, not a copy, so the result can be used only as long as the node it belongs
// to.
const OrderedJSON::Array& readArray(const OrderedJSON& value) {
    require(value, OrderedJSON::Kind::array, "an array");
    return *value.arrayValue();
}

Date readDate(const OrderedJSON& value, JSONDateForm form) {
    switch (form) {
    case JSONDateForm::secondsSince2001: return Date{readNumber(value)};
    // Mirrors the factor used in writing: 1500 is read as 1.5 seconds after the start of 1970.
    case JSONDateForm::millisecondsSince1970: return Date::fromUnix(readNumber(value) / 1000);
    case JSONDateForm::iso8601: break;
    }
    const std::string text = readString(value);
    // Reading takes an offset as well as "Z", which is wider than what date() writes.
    if (auto date = Date::fromISO8601(text, ISO8601Zone::utcOrOffset)) return *date;
    throw JSONDecodingError::dataCorrupted("Expected date string to be ISO8601-formatted.");
}

OrderedJSON taggedVariant(std::string_view caseName, OrderedJSON payload) {
    OrderedJSON object = OrderedJSON::object();
    object.set(caseName, std::move(payload));
    return object;
}

// Wraps the value twice: case "c" with the value 5 becomes {"c": {"_0": 5}}.
OrderedJSON unlabelled(std::string_view caseName, OrderedJSON value) {
    OrderedJSON payload = OrderedJSON::object();
    payload.set(unlabelledKey, std::move(value));
    return taggedVariant(caseName, std::move(payload));
}

TaggedCase readTaggedVariant(const OrderedJSON& value, std::initializer_list<std::string_view> knownCases,
                             JSONDateForm dateForm) {
    const JSONObjectReader object(value, dateForm);
    const auto present = [&](std::string_view name) { return object.contains(name); };
    // Counting comes before the search so that two known members are refused instead of the first
    // one winning silently. With known cases a and b, {"a": {}, "x": 1} gives index 0, while {"a":
    // {}, "b": {}} and {"x": 1} throw.
    if (std::count_if(knownCases.begin(), knownCases.end(), present) != 1)
        throw JSONDecodingError::typeMismatch(std::string(invalidNumberOfKeys));
    const auto found = std::find_if(knownCases.begin(), knownCases.end(), present);
    // The index is the position in knownCases, not in the document, so reordering that list
    // changes what callers receive. The payload reader refers into `value`, which must outlive the
    // result. A null member counts as present above and throws valueNotFound here.
    return TaggedCase{static_cast<std::size_t>(found - knownCases.begin()), object.object(*found)};
}

}  // namespace JSONCoding

JSONObjectReader::JSONObjectReader(const OrderedJSON& value, JSONDateForm dateForm)
    : m_object(value),
      m_dateForm(dateForm) {
    // members() dereferences the object pointer without testing it and relies on this check.
    require(value, OrderedJSON::Kind::object, "an object");
}

// A null member is returned like any other, and the typed readers then throw valueNotFound for it,
// so a missing key and a null one give different errors.
const OrderedJSON& JSONObjectReader::value(std::string_view key) const {
    if (const OrderedJSON* found = m_object[key]) return *found;
    throw JSONDecodingError(JSONDecodingError::Kind::keyNotFound,
                            "No value associated with key \"" + std::string(key) + "\".");
}

const OrderedJSON* JSONObjectReader::valueIfPresent(std::string_view key) const {
    const OrderedJSON* found = m_object[key];
    return found && !found->isNull() ? found : nullptr;
}

// These readers chain two steps: value() throws for a missing key, then the JSONCoding function
// throws for null or another type.
bool JSONObjectReader::boolean(std::string_view key) const { return JSONCoding::readBool(value(key)); }
long long JSONObjectReader::integer(std::string_view key) const { return JSONCoding::readInteger(value(key)); }
double JSONObjectReader::number(std::string_view key) const { return JSONCoding::readNumber(value(key)); }
std::string JSONObjectReader::string(std::string_view key) const { return JSONCoding::readString(value(key)); }
Date JSONObjectReader::date(std::string_view key) const { return JSONCoding::readDate(value(key), m_dateForm); }
UUID JSONObjectReader::uuid(std::string_view key) const {
    // A missing, null or non-text member already throws inside string(); the error below is left
    // for text that is no UUID.
    if (const auto uuid = UUID::parse(string(key))) return *uuid;
    throw JSONDecodingError::dataCorrupted("Attempted to decode UUID from invalid UUID string.");
}
const OrderedJSON::Array& JSONObjectReader::array(std::string_view key) const {
    return JSONCoding::readArray(value(key));
}
JSONObjectReader JSONObjectReader::object(std::string_view key) const {
    // The nested reader refers to the document, not to this reader, so it may outlive this reader
    // but not the document.
    return JSONObjectReader(value(key), m_dateForm);
}

namespace {

// Only a null pointer gives an empty optional. A value that is present but has the wrong type
// still throws from `read`, so optional members are checked as strictly as required ones.
template <class Read>
auto readIfPresent(const OrderedJSON* value, Read read) -> std::optional<decltype(read(*value))> {
    if (!value) return std::nullopt;
    return read(*value);
}

}  // namespace

std::optional<bool> JSONObjectReader::booleanIfPresent(std::string_view key) const {
    return readIfPresent(valueIfPresent(key), JSONCoding::readBool);
}
std::optional<long long> JSONObjectReader::integerIfPresent(std::string_view key) const {
    return readIfPresent(valueIfPresent(key), JSONCoding::readInteger);
}
std::optional<double> JSONObjectReader::numberIfPresent(std::string_view key) const {
    return readIfPresent(valueIfPresent(key), JSONCoding::readNumber);
}
std::optional<std::string> JSONObjectReader::stringIfPresent(std::string_view key) const {
    return readIfPresent(valueIfPresent(key), JSONCoding::readString);
}
std::optional<Date> JSONObjectReader::dateIfPresent(std::string_view key) const {
    // The lambda supplies the date form, which readDate needs as a second argument.
    return readIfPresent(valueIfPresent(key),
                         [&](const OrderedJSON& v) { return JSONCoding::readDate(v, m_dateForm); });
}

// The other setters end up here, and returning the writer is what lets calls be chained.
JSONObjectWriter& JSONObjectWriter::value(std::string_view key, OrderedJSON value) {
    m_object.set(key, std::move(value));
    return *this;
}

JSONObjectWriter& JSONObjectWriter::boolean(std::string_view key, bool value) {
    // The parameter hides the method of the same name, hence this->.
    return this->value(key, OrderedJSON::boolean(value));
}
JSONObjectWriter& JSONObjectWriter::integer(std::string_view key, long long value) {
    return this->value(key, JSONCoding::integer(value));
}
JSONObjectWriter& JSONObjectWriter::number(std::string_view key, double value) {
    // The conversion runs before the member is set, so a number that is refused leaves the object
    // unchanged; the same goes for dates.
    return this->value(key, JSONCoding::number(value));
}
JSONObjectWriter& JSONObjectWriter::string(std::string_view key, std::string value) {
    return this->value(key, OrderedJSON::string(std::move(value)));
}
JSONObjectWriter& JSONObjectWriter::date(std::string_view key, Date value) {
    return this->value(key, JSONCoding::date(value, m_dateForm));
}

JSONObjectWriter& JSONObjectWriter::valueIfPresent(std::string_view key, std::optional<OrderedJSON> value) {
    // Only an empty optional is skipped; one that holds a JSON null is written as null.
    return value ? this->value(key, std::move(*value)) : *this;
}
JSONObjectWriter& JSONObjectWriter::integerIfPresent(std::string_view key, std::optional<long long> value) {
    return value ? integer(key, *value) : *this;
}
JSONObjectWriter& JSONObjectWriter::stringIfPresent(std::string_view key, std::optional<std::string> value) {
    return value ? string(key, std::move(*value)) : *this;
}
JSONObjectWriter& JSONObjectWriter::dateIfPresent(std::string_view key, std::optional<Date> value) {
    return value ? date(key, *value) : *this;
}

}  // namespace beamwisp
