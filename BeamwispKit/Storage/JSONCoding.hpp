#pragma once

#include "BeamwispKit/Storage/OrderedJSON.hpp"
#include "Foundation/Date.hpp"
#include "Foundation/UUID.hpp"

#include <cstdint>
#include <exception>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The JSON coding layer that the stored formats write and read through, on top of OrderedJSON.
// Each format chooses its layout (JSONWriteOptions) and its date form (JSONDateForm); a record's
// codec builds and reads OrderedJSON values with JSONObjectWriter and JSONObjectReader.
//
// Writing: absent values are left out (the ...IfPresent setters skip an empty optional), never
// written as null. Doubles are written as the shortest text that reads back to the same double,
// whole ones without a fraction ("86400"); integers as integers.
//
// Reading: a member is the first one with its key; a missing or null member counts as absent
// for the ...IfPresent readers; every other fault throws a JSONDecodingError.
namespace beamwisp {

// How a date is written and read.
enum class JSONDateForm {
    secondsSince2001,       // number of seconds since 2001-01-01 00:00:00 UTC, fraction kept
    iso8601,                // "2024-06-14T09:41:00Z" (UTC, whole seconds); reads "Z" or "±hh:mm"
    millisecondsSince1970,  // number of milliseconds since 1970-01-01 00:00:00 UTC, fraction kept, no exponent
};

// The document's layout. The defaults are what the stored formats write unless they say
// otherwise: compact, members in the order they were set, "/" escaped as "\/".
// Pretty output: two-space indent, one member or element per line, `"key" : value` (a space on
// each side of the colon), empty containers as "[]" and "{}", no final line feed.
// Sorted keys: every object's members by key in byte order.
struct JSONWriteOptions {
    bool pretty = false;
    bool sortedKeys = false;
    bool escapeSlashes = true;
};

// A value that cannot be written (a double that is not finite).
class JSONEncodingError : public std::exception {
public:
    explicit JSONEncodingError(std::string message) : m_message(std::move(message)) {}
    const char* what() const noexcept override { return m_message.c_str(); }

private:
    std::string m_message;
};

// A document or value that does not read as the type asked for; what() is the description.
class JSONDecodingError : public std::exception {
public:
    enum class Kind {
        dataCorrupted,  // not JSON, or a value of the right type that cannot be used
        keyNotFound,    // a required member is missing
        typeMismatch,   // a value of another JSON type
        valueNotFound,  // null where a value is required
    };

    JSONDecodingError(Kind kind, std::string description) : m_kind(kind), m_description(std::move(description)) {}
    static JSONDecodingError dataCorrupted(std::string description) {
        return {Kind::dataCorrupted, std::move(description)};
    }
    static JSONDecodingError typeMismatch(std::string description) {
        return {Kind::typeMismatch, std::move(description)};
    }

    Kind kind() const { return m_kind; }
    const std::string& description() const { return m_description; }
    const char* what() const noexcept override { return m_description.c_str(); }

private:
    Kind m_kind;
    std::string m_description;
};

class JSONObjectReader;

namespace JSONCoding {

// The member name of a tagged variant's unlabelled payload.
inline constexpr std::string_view unlabelledKey = "_0";
// The typeMismatch description when a tagged variant has no known case member, or several.
inline constexpr std::string_view invalidNumberOfKeys = "Invalid number of keys found, expected one.";

// The document's UTF-8 text. Never throws: values are checked when they are built.
std::string write(const OrderedJSON& value, const JSONWriteOptions& options = {});
std::vector<std::uint8_t> writeData(const OrderedJSON& value, const JSONWriteOptions& options = {});
// Parses a document; JSON that does not parse throws dataCorrupted.
OrderedJSON read(std::string_view text);
OrderedJSON read(std::span<const std::uint8_t> data);

// Values.
OrderedJSON integer(long long value);
OrderedJSON number(double value);  // throws JSONEncodingError when not finite
OrderedJSON date(Date value, JSONDateForm form);

// Each throws typeMismatch for another JSON type and valueNotFound for null.
bool readBool(const OrderedJSON& value);          // true or false only; numbers are no truth values
long long readInteger(const OrderedJSON& value);  // a number with a whole value in the 64-bit range
double readNumber(const OrderedJSON& value);      // any finite number
std::string readString(const OrderedJSON& value);
const OrderedJSON::Array& readArray(const OrderedJSON& value);
Date readDate(const OrderedJSON& value, JSONDateForm form);

// A tagged variant: an object with one member named after the case, whose value is an object
// with the payload under its labels (`payload`), under "_0" (`unlabelled`), or empty.
OrderedJSON taggedVariant(std::string_view caseName, OrderedJSON payload = OrderedJSON::object());
OrderedJSON unlabelled(std::string_view caseName, OrderedJSON value);

}  // namespace JSONCoding

// Reads the members of one JSON object; the object must outlive the reader.
class JSONObjectReader {
public:
    // Throws typeMismatch when `value` is not an object (valueNotFound for null).
    JSONObjectReader(const OrderedJSON& value, JSONDateForm dateForm);

    // The member's value, null included; throws keyNotFound when the key is missing.
    const OrderedJSON& value(std::string_view key) const;
    // nullptr when the key is missing or its value is null.
    const OrderedJSON* valueIfPresent(std::string_view key) const;
    bool contains(std::string_view key) const { return m_object[key] != nullptr; }

    bool boolean(std::string_view key) const;
    long long integer(std::string_view key) const;
    double number(std::string_view key) const;
    std::string string(std::string_view key) const;
    Date date(std::string_view key) const;  // in the reader's date form
    // The hyphenated UUID text in either case; other text throws dataCorrupted.
    UUID uuid(std::string_view key) const;
    const OrderedJSON::Array& array(std::string_view key) const;
    JSONObjectReader object(std::string_view key) const;  // same date form

    // A text enumeration's case by its raw text; any other text throws dataCorrupted, whose
    // description names `typeName` ("Cannot initialize Kind from invalid String value Paused").
    template <typename Enumeration>
    Enumeration enumeration(std::string_view key, std::string_view typeName) const {
        const std::string text = string(key);
        if (const auto value = Enumeration::fromRawValue(text)) return *value;
        throw JSONDecodingError::dataCorrupted("Cannot initialize " + std::string(typeName) +
                                               " from invalid String value " + text);
    }

    std::optional<bool> booleanIfPresent(std::string_view key) const;
    std::optional<long long> integerIfPresent(std::string_view key) const;
    std::optional<double> numberIfPresent(std::string_view key) const;
    std::optional<std::string> stringIfPresent(std::string_view key) const;
    std::optional<Date> dateIfPresent(std::string_view key) const;

    JSONDateForm dateForm() const { return m_dateForm; }
    const OrderedJSON::Object& members() const { return *m_object.objectValue(); }

private:
    const OrderedJSON& m_object;
    JSONDateForm m_dateForm;
};

// Builds one JSON object; members keep the order in which they are first set, and setting a
// key again replaces its value in place.
class JSONObjectWriter {
public:
    explicit JSONObjectWriter(JSONDateForm dateForm) : m_dateForm(dateForm) {}

    JSONObjectWriter& value(std::string_view key, OrderedJSON value);
    JSONObjectWriter& boolean(std::string_view key, bool value);
    JSONObjectWriter& integer(std::string_view key, long long value);
    JSONObjectWriter& number(std::string_view key, double value);  // throws JSONEncodingError when not finite
    JSONObjectWriter& string(std::string_view key, std::string value);
    JSONObjectWriter& date(std::string_view key, Date value);  // in the writer's date form

    // Each leaves the member out when the value is absent.
    JSONObjectWriter& valueIfPresent(std::string_view key, std::optional<OrderedJSON> value);
    JSONObjectWriter& integerIfPresent(std::string_view key, std::optional<long long> value);
    JSONObjectWriter& stringIfPresent(std::string_view key, std::optional<std::string> value);
    JSONObjectWriter& dateIfPresent(std::string_view key, std::optional<Date> value);

    JSONDateForm dateForm() const { return m_dateForm; }
    const OrderedJSON& json() const& { return m_object; }
    OrderedJSON json() && { return std::move(m_object); }

private:
    JSONDateForm m_dateForm;
    OrderedJSON m_object = OrderedJSON::object();
};

namespace JSONCoding {

// The case of a tagged variant that was read: its index in the known cases and its payload.
struct TaggedCase {
    std::size_t index;
    JSONObjectReader payload;
};

// Reads a tagged variant among `knownCases`; members with other names are ignored. Throws
// typeMismatch with `invalidNumberOfKeys` unless exactly one known case is present, and
// typeMismatch when `value` or the case's payload is not an object.
TaggedCase readTaggedVariant(const OrderedJSON& value, std::initializer_list<std::string_view> knownCases,
                             JSONDateForm dateForm);

}  // namespace JSONCoding

}  // namespace beamwisp
