#pragma once

#include "Foundation/PropertyList.hpp"

#include <array>
#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace beamwisp {

class OrderedJSON;
class RawJSON;

// The value types of the archived settings (SettingField::ValueType), in declaration order.
// `bool` and `int` are C++ keywords, so those two are spelled `boolean` and `integer`.
enum class SettingValueType { boolean, integer, string, ints, strings };
inline constexpr std::array<SettingValueType, 5> allSettingValueTypes = {
    SettingValueType::boolean, SettingValueType::integer, SettingValueType::string,
    SettingValueType::ints,    SettingValueType::strings,
};

// One setting's value in a settings archive. Compared and hashed by case and payload.
class SettingValue {
public:
    using Ints = std::vector<long long>;
    using Strings = std::map<std::string, std::string>;

    static SettingValue boolean(bool value) { return SettingValue(std::in_place_type<bool>, value); }
    static SettingValue integer(long long value) { return SettingValue(std::in_place_type<long long>, value); }
    static SettingValue string(std::string text) {
        return SettingValue(std::in_place_type<std::string>, std::move(text));
    }
    static SettingValue ints(Ints values) { return SettingValue(std::in_place_type<Ints>, std::move(values)); }
    static SettingValue strings(Strings entries) {
        return SettingValue(std::in_place_type<Strings>, std::move(entries));
    }

    SettingValueType type() const { return static_cast<SettingValueType>(m_storage.index()); }
    // Each is nullptr unless the value is of that case.
    const bool* boolValue() const { return std::get_if<bool>(&m_storage); }
    const long long* integerValue() const { return std::get_if<long long>(&m_storage); }
    const std::string* stringValue() const { return std::get_if<std::string>(&m_storage); }
    const Ints* intsValue() const { return std::get_if<Ints>(&m_storage); }
    const Strings* stringsValue() const { return std::get_if<Strings>(&m_storage); }

    // The value of a file's JSON as the given type, or nothing:
    // boolean: true or false, and the numbers 0 and 1 only with numbersAsBooleans;
    // integer: a whole number of magnitude below 10^15 (10.0 counts, 10.5 does not);
    // string: a JSON string only (never a number); ints: an array of such integers;
    // strings: an object of strings. One bad element makes the whole list or map nothing.
    static std::optional<SettingValue> from(const RawJSON& json, SettingValueType type, bool numbersAsBooleans);

    // The plain review text: "On"/"Off"; the number; the text, or "None" when empty; the short
    // durations joined by ", " ("15m, 1h 30m"); the number of entries and " set", or "None".
    std::string plainText() const;

    // The plain JSON value of the payload.
    OrderedJSON toJSON() const;
    // The first of boolean, integer, string, ints, strings that the JSON converts to, numbers not
    // as truth values. Throws JSONDecodingError (dataCorrupted): "Unsupported value" when none
    // does, "Not JSON" for a number outside the range of doubles.
    static SettingValue fromJSON(const OrderedJSON& json);

    // The plain property-list form the defaults keep: a Boolean, an integer, a text, a list of
    // integers, a map from text to text.
    PropertyListValue propertyListValue() const;
    // A stored value of exactly the given type's kind (every element too); nothing otherwise.
    static std::optional<SettingValue> fromPropertyList(const PropertyListValue& value, SettingValueType type);

    friend bool operator==(const SettingValue&, const SettingValue&) = default;

private:
    // Alternatives in SettingValueType order.
    using Storage = std::variant<bool, long long, std::string, Ints, Strings>;
    // Each case is made in place, never as a variant of its own to be moved from.
    template <typename Payload>
    SettingValue(std::in_place_type_t<Payload> kind, Payload payload) : m_storage(kind, std::move(payload)) {}

    Storage m_storage;
};

}  // namespace beamwisp

template <>
struct std::hash<beamwisp::SettingValue> {
    std::size_t operator()(const beamwisp::SettingValue& value) const noexcept;
};
