/*
 * Holds one property-list value as a tagged union that nests through arrays and dictionaries. The
 * constructor chosen by the argument's type fixes the kind; readers then test the kind, ask for a
 * typed pointer, or visit the storage to handle every kind.
 */
#pragma once

#include "Foundation/Date.hpp"

#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace beamwisp {

using Data = std::vector<std::uint8_t>;

// A property-list value: what the defaults store keeps. Booleans and integers are distinct
// kinds, and stay distinct through every backend.
class PropertyListValue {
public:
    using Array = std::vector<PropertyListValue>;
    using Dictionary = std::map<std::string, PropertyListValue>;
    using Storage = std::variant<bool, long long, double, std::string, Data, Date, Array, Dictionary>;

    PropertyListValue(bool value) : m_storage(value) {}
    // Without this overload an int would convert equally well to bool, long long and double, and
    // the call would be ambiguous. A long or an unsigned value still is, so callers cast it first.
    PropertyListValue(int value) : m_storage(static_cast<long long>(value)) {}
    PropertyListValue(long long value) : m_storage(value) {}
    PropertyListValue(double value) : m_storage(value) {}
    PropertyListValue(std::string value) : m_storage(std::move(value)) {}
    // Without this overload a string literal would become a bool, because the built-in pointer
    // conversion beats the one to std::string. The pointer must not be null.
    PropertyListValue(const char* value) : m_storage(std::string(value)) {}
    PropertyListValue(Data value) : m_storage(std::move(value)) {}
    PropertyListValue(Date value) : m_storage(value) {}
    PropertyListValue(Array value) : m_storage(std::move(value)) {}
    PropertyListValue(Dictionary value) : m_storage(std::move(value)) {}

    const Storage& storage() const { return m_storage; }

    bool isBool() const { return std::holds_alternative<bool>(m_storage); }
    bool isInteger() const { return std::holds_alternative<long long>(m_storage); }
    bool isDouble() const { return std::holds_alternative<double>(m_storage); }
    bool isString() const { return std::holds_alternative<std::string>(m_storage); }
    bool isData() const { return std::holds_alternative<Data>(m_storage); }
    bool isDate() const { return std::holds_alternative<Date>(m_storage); }
    bool isArray() const { return std::holds_alternative<Array>(m_storage); }
    bool isDictionary() const { return std::holds_alternative<Dictionary>(m_storage); }

    // Exact-kind accessors: nullptr when the value holds another kind.
    const bool* asBool() const { return std::get_if<bool>(&m_storage); }
    const long long* asInteger() const { return std::get_if<long long>(&m_storage); }
    // A stored integer 1 gives nullptr here, not 1.0.
    const double* asDouble() const { return std::get_if<double>(&m_storage); }
    const std::string* asString() const { return std::get_if<std::string>(&m_storage); }
    const Data* asData() const { return std::get_if<Data>(&m_storage); }
    const Date* asDate() const { return std::get_if<Date>(&m_storage); }
    const Array* asArray() const { return std::get_if<Array>(&m_storage); }
    const Dictionary* asDictionary() const { return std::get_if<Dictionary>(&m_storage); }

    // Variants compare the kind first, so true, 1 and 1.0 all differ. A double NaN is unequal even
    // to itself.
    friend bool operator==(const PropertyListValue&, const PropertyListValue&) = default;

private:
    // Arrays and dictionaries keep their elements outside the object, which is what lets a value
    // contain values of its own type.
    Storage m_storage;
};

}  // namespace beamwisp
