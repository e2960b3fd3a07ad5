/*
 * Carries a setting's value between its three forms: JSON from a file, the typed SettingValue, and
 * the property list kept in the defaults. The readers from and fromPropertyList take the wanted
 * type and return nothing on a mismatch, whereas fromJSON has no type to go by and tries each in
 * turn. The writers toJSON and propertyListValue switch on the held case, so the accessor they
 * dereference there is never null. Lists and maps convert completely or not at all.
 */
#include "BeamwispKit/SettingsArchive/SettingValue.hpp"

#include "BeamwispKit/Sessions/AwakeFormat.hpp"
#include "BeamwispKit/SettingsArchive/RawJSON.hpp"
#include "BeamwispKit/Storage/JSONCoding.hpp"
#include "BeamwispKit/Support/HashCombine.hpp"

#include <cmath>

namespace beamwisp {
namespace {

// A real Boolean is taken in either mode. With numbersAsBooleans, 0 gives false and 1 gives true,
// while 2 or 0.5 gives nothing.
std::optional<bool> truthValue(const RawJSON& json, bool numbersAsBooleans) {
    if (const bool* value = json.boolValue()) return *value;
    const double* number = json.numberValue();
    if (!number || !numbersAsBooleans) return std::nullopt;
    if (*number == 0) return false;
    if (*number == 1) return true;
    return std::nullopt;
}

std::optional<long long> wholeNumber(const RawJSON& json) {
    const double* number = json.numberValue();
    // NaN differs from itself and so fails the first comparison; infinity equals its rounded self
    // and is stopped by the limit. The limit also keeps the cast below within the range of long
    // long: 10.0 gives 10, while 10.5 and 1e15 give nothing.
    if (!number || *number != std::round(*number) || std::fabs(*number) >= 1e15) return std::nullopt;
    return static_cast<long long>(*number);
}

std::optional<SettingValue::Ints> wholeNumbers(const RawJSON& json) {
    const RawJSON::Array* elements = json.arrayValue();
    if (!elements) return std::nullopt;
    SettingValue::Ints values;
    for (const RawJSON& element : *elements) {
        const auto value = wholeNumber(element);
        // Gives up at the first bad element, so [15, 30.5] yields nothing and not a shortened
        // list. An empty array passes and yields an empty list.
        if (!value) return std::nullopt;
        values.push_back(*value);
    }
    return values;
}

std::optional<SettingValue::Strings> stringMembers(const RawJSON& json) {
    const RawJSON::Object* members = json.objectValue();
    if (!members) return std::nullopt;
    SettingValue::Strings entries;
    for (const auto& [key, member] : *members) {
        const std::string* text = member.stringValue();
        // One member that is not a string, such as a number or null, rejects the whole map; an
        // empty object yields an empty map.
        if (!text) return std::nullopt;
        entries.emplace(key, *text);
    }
    return entries;
}

// Passes the payload on to the given factory, or hands on the absence, so each case in from needs
// only its reader and its factory.
template <typename Value, typename Make>
std::optional<SettingValue> mapped(std::optional<Value> value, Make make) {
    if (!value) return std::nullopt;
    return make(std::move(*value));
}

std::string countText(std::size_t count) { return count == 0 ? "None" : std::to_string(count) + " set"; }

}  // namespace

// The caller chooses the type and JSON is not coerced to fit it: the text "5" is no integer and
// the number 5 is no string. The flag matters for the boolean type only.
std::optional<SettingValue> SettingValue::from(const RawJSON& json, SettingValueType type, bool numbersAsBooleans) {
    switch (type) {
    case SettingValueType::boolean: return mapped(truthValue(json, numbersAsBooleans), boolean);
    case SettingValueType::integer: return mapped(wholeNumber(json), integer);
    case SettingValueType::string:
        return json.stringValue() ? std::optional(string(*json.stringValue())) : std::nullopt;
    case SettingValueType::ints: return mapped(wholeNumbers(json), ints);
    case SettingValueType::strings: return mapped(stringMembers(json), strings);
    }
    // Reached only when type holds none of the enumerators; each case above returns by itself.
    return std::nullopt;
}

std::string SettingValue::plainText() const {
    switch (type()) {
    case SettingValueType::boolean: return *boolValue() ? "On" : "Off";
    case SettingValueType::integer: return std::to_string(*integerValue());
    // An empty text would leave a blank in the review, so it is shown as "None", the same word
    // countText gives for an empty map.
    case SettingValueType::string: return stringValue()->empty() ? "None" : *stringValue();
    case SettingValueType::ints: return AwakeFormat::shortDurations(*intsValue());
    case SettingValueType::strings: return countText(stringsValue()->size());
    }
    return {};
}

OrderedJSON SettingValue::toJSON() const {
    switch (type()) {
    case SettingValueType::boolean: return OrderedJSON::boolean(*boolValue());
    // Integers go through JSONCoding here and in the list below, so a single number and a list
    // element are written by the same function.
    case SettingValueType::integer: return JSONCoding::integer(*integerValue());
    case SettingValueType::string: return OrderedJSON::string(*stringValue());
    case SettingValueType::ints: {
        OrderedJSON::Array elements;
        for (const long long value : *intsValue()) elements.push_back(JSONCoding::integer(value));
        return OrderedJSON::array(std::move(elements));
    }
    case SettingValueType::strings: {
        OrderedJSON object = OrderedJSON::object();
        // Entries are added in the key order of the map, so equal values produce their members in
        // the same order.
        for (const auto& [key, text] : *stringsValue()) object.set(key, OrderedJSON::string(text));
        return object;
    }
    }
    return {};
}

SettingValue SettingValue::fromJSON(const OrderedJSON& json) {
    const RawJSON raw = RawJSON::fromJSON(json);
    // The order decides where several types could fit, though the cases hardly overlap: with false
    // passed for numbersAsBooleans, 1 becomes an integer and not true. An empty array becomes ints
    // and an empty object strings. Null, 1.5 and a mixed array match nothing and reach the throw.
    for (const SettingValueType type : allSettingValueTypes) {
        if (auto value = from(raw, type, false)) return std::move(*value);
    }
    throw JSONDecodingError::dataCorrupted("Unsupported value");
}

PropertyListValue SettingValue::propertyListValue() const {
    switch (type()) {
    case SettingValueType::boolean: return *boolValue();
    case SettingValueType::integer: return *integerValue();
    case SettingValueType::string: return *stringValue();
    // The range constructor turns each long long into a property-list element of its own; the map
    // below is converted entry by entry in the same way.
    case SettingValueType::ints: return PropertyListValue::Array(intsValue()->begin(), intsValue()->end());
    case SettingValueType::strings:
        return PropertyListValue::Dictionary(stringsValue()->begin(), stringsValue()->end());
    }
    return false;
}

// The counterpart of propertyListValue for a known type. The result depends on which accessor of
// the stored value answers, and no text is parsed into a number here.
std::optional<SettingValue> SettingValue::fromPropertyList(const PropertyListValue& value, SettingValueType type) {
    switch (type) {
    case SettingValueType::boolean: return value.asBool() ? std::optional(boolean(*value.asBool())) : std::nullopt;
    case SettingValueType::integer:
        return value.asInteger() ? std::optional(integer(*value.asInteger())) : std::nullopt;
    case SettingValueType::string: return value.asString() ? std::optional(string(*value.asString())) : std::nullopt;
    case SettingValueType::ints: {
        if (!value.asArray()) return std::nullopt;
        Ints values;
        for (const PropertyListValue& element : *value.asArray()) {
            // As with JSON, a single element of another kind discards the whole list, so the
            // caller falls back to a default and does not work with half a list.
            if (!element.asInteger()) return std::nullopt;
            values.push_back(*element.asInteger());
        }
        return ints(std::move(values));
    }
    case SettingValueType::strings: {
        if (!value.asDictionary()) return std::nullopt;
        Strings entries;
        for (const auto& [key, element] : *value.asDictionary()) {
            if (!element.asString()) return std::nullopt;
            entries.emplace(key, *element.asString());
        }
        return strings(std::move(entries));
    }
    }
    return std::nullopt;
}

}  // namespace beamwisp

std::size_t std::hash<beamwisp::SettingValue>::operator()(const beamwisp::SettingValue& value) const noexcept {
    using Type = beamwisp::SettingValueType;
    // The case goes into the seed because equality compares it too: true and the integer 1 start
    // from different seeds, as do an empty list and an empty map.
    std::size_t seed = static_cast<std::size_t>(value.type());
    switch (value.type()) {
    case Type::boolean: beamwisp::hashCombine(seed, std::hash<bool>{}(*value.boolValue())); break;
    case Type::integer: beamwisp::hashCombine(seed, std::hash<long long>{}(*value.integerValue())); break;
    case Type::string: beamwisp::hashCombine(seed, std::hash<std::string>{}(*value.stringValue())); break;
    case Type::ints:
        for (const long long element : *value.intsValue()) beamwisp::hashCombine(seed, std::hash<long long>{}(element));
        break;
    case Type::strings:
        // Key and text are mixed in separately and in map order, so equal maps give the same
        // sequence of steps.
        for (const auto& [key, text] : *value.stringsValue()) {
            beamwisp::hashCombine(seed, std::hash<std::string>{}(key));
            beamwisp::hashCombine(seed, std::hash<std::string>{}(text));
        }
        break;
    }
    return seed;
}
