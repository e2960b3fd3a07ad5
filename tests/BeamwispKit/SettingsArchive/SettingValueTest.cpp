/*
 * Checks a setting's value as it moves between JSON, property lists and display text. A value
 * holds one of five types, and reading either needs the wanted type or, from JSON alone, takes the
 * one that fits. Reading for a known type gives no value on a mismatch, while reading without one
 * throws. Property lists are held to exact kinds; JSON is looser about how whole numbers are
 * written and, on request, about 0 and 1 as truth values. Lists and maps are taken whole or not at
 * all.
 */
#include "BeamwispKit/SettingsArchive/SettingValue.hpp"

#include "BeamwispKit/SettingsArchive/RawJSON.hpp"
#include "BeamwispKit/Storage/JSONCoding.hpp"
#include "support/ExpectThrows.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

using namespace beamwisp;
using beamwisp::test::expectThrows;

namespace {

using Type = SettingValueType;

RawJSON rawJSON(std::string_view text) { return RawJSON::fromJSON(JSONCoding::read(text)); }

struct ConversionCase {
    const char* name;
    const char* json;
    SettingValueType type;
    // Works in one direction: it lets 1 and 0 stand for true and false, but never lets true stand
    // for an integer.
    bool numbersAsBooleans;
    // No value means the JSON doesn't fit the type, which is an ordinary answer here and not an
    // error.
    std::optional<SettingValue> value;
};

}  // namespace

TEST(SettingValueTest, AllCasesInDeclarationOrder) {
    EXPECT_EQ(allSettingValueTypes,
              (std::array<Type, 5>{Type::boolean, Type::integer, Type::string, Type::ints, Type::strings}));
    // Empty payloads are enough below because the type comes from how the value was made, not from
    // what it holds.
    EXPECT_EQ(SettingValue::boolean(true).type(), Type::boolean);
    EXPECT_EQ(SettingValue::integer(1).type(), Type::integer);
    EXPECT_EQ(SettingValue::string("").type(), Type::string);
    EXPECT_EQ(SettingValue::ints({}).type(), Type::ints);
    EXPECT_EQ(SettingValue::strings({}).type(), Type::strings);
}

TEST(SettingValueTest, ConversionFromJSONByType) {
    using V = SettingValue;
    // An integer may be written as 10 or 10.0, but must be whole and smaller in size than 10^15:
    // 999999999999999 passes, while 1e15 and its negative don't. With the flag set, 2 is still
    // refused, as only 0 and 1 have a truth value. One wrong element or member rejects the whole
    // list or map, so a partial value can't result.
    const ConversionCase cases[] = {
        {"true", "true", Type::boolean, false, V::boolean(true)},
        {"1 as a truth value", "1", Type::boolean, true, V::boolean(true)},
        {"0 as a truth value", "0", Type::boolean, true, V::boolean(false)},
        {"1.0 as a truth value", "1.0", Type::boolean, true, V::boolean(true)},
        {"2 is no truth value", "2", Type::boolean, true, std::nullopt},
        {"numbers as truth values only when asked", "1", Type::boolean, false, std::nullopt},
        {"a text is no truth value", R"("true")", Type::boolean, true, std::nullopt},
        {"whole number", "10", Type::integer, true, V::integer(10)},
        {"whole number written with a fraction", "10.0", Type::integer, true, V::integer(10)},
        {"negative", "-5", Type::integer, true, V::integer(-5)},
        {"largest magnitude below 10^15", "999999999999999", Type::integer, true, V::integer(999999999999999)},
        {"10^15 is too large", "1e15", Type::integer, true, std::nullopt},
        {"-10^15 is too large", "-1000000000000000", Type::integer, true, std::nullopt},
        {"a fraction", "10.5", Type::integer, true, std::nullopt},
        {"a text holding a number", R"("10")", Type::integer, true, std::nullopt},
        {"a truth value is no integer", "true", Type::integer, true, std::nullopt},
        {"text", R"("m:90")", Type::string, true, V::string("m:90")},
        {"a number is no text", "90", Type::string, true, std::nullopt},
        {"list order kept", "[30, 15]", Type::ints, true, V::ints({30, 15})},
        {"empty list", "[]", Type::ints, true, V::ints({})},
        {"one bad element spoils the list", R"([1, "2"])", Type::ints, true, std::nullopt},
        {"a fraction in the list", "[1, 1.5]", Type::ints, true, std::nullopt},
        {"map of texts", R"({"codex": "hold"})", Type::strings, true, V::strings({{"codex", "hold"}})},
        {"empty map", "{}", Type::strings, true, V::strings({})},
        {"one bad member spoils the map", R"({"a": "hold", "b": 1})", Type::strings, true, std::nullopt},
        {"null is nothing", "null", Type::string, true, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SettingValue::from(rawJSON(c.json), c.type, c.numbersAsBooleans), c.value);
    }
}

TEST(SettingValueTest, PlainText) {
    using V = SettingValue;
    // A list is shown as durations in minutes, so 90 is 1h 30m, 120 is 2h without a zero part, and
    // both 0 and -5 are 0m. A single integer gets no unit. An empty list gives an empty text,
    // whereas an empty text or map reads "None".
    const std::pair<SettingValue, const char*> cases[] = {
        {V::boolean(true), "On"}, {V::boolean(false), "Off"},
        {V::integer(-20), "-20"}, {V::string("openPanel"), "openPanel"},
        {V::string(""), "None"},  {V::ints({15, 90, 120, 0, -5, 600}), "15m, 1h 30m, 2h, 0m, 0m, 10h"},
        {V::ints({}), ""},        {V::strings({{"a", "hold"}, {"b", "ignore"}}), "2 set"},
        {V::strings({}), "None"},
    };
    for (const auto& [value, text] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(value.plainText(), text);
    }
}

TEST(SettingValueTest, JSONFormIsThePlainValue) {
    using V = SettingValue;
    // Map members are written sorted by name, so b, a comes out as a, b, and a slash is written
    // escaped. The exact text is compared, so either change would show up here.
    const std::pair<SettingValue, const char*> cases[] = {
        {V::boolean(false), "false"},
        {V::integer(20), "20"},
        {V::string("a/b"), R"("a\/b")"},
        {V::ints({30, 15}), "[30,15]"},
        {V::strings({{"b", "2"}, {"a", "1"}}), R"({"a":"1","b":"2"})"},
    };
    for (const auto& [value, json] : cases) {
        SCOPED_TRACE(json);
        EXPECT_EQ(JSONCoding::write(value.toJSON()), json);
        // The way back gets no type, so each payload has to be recognised from its JSON alone.
        EXPECT_EQ(SettingValue::fromJSON(value.toJSON()), value);
    }
}

// Read without knowing the field: the first type that fits wins, and numbers are integers.
TEST(SettingValueTest, ReadingTriesTheTypesInOrder) {
    using V = SettingValue;
    // Nothing asks for numbers as truth values on this path, so 1 becomes an integer although
    // boolean is the first type.
    EXPECT_EQ(SettingValue::fromJSON(JSONCoding::read("1")), V::integer(1));
    EXPECT_EQ(SettingValue::fromJSON(JSONCoding::read("true")), V::boolean(true));
    EXPECT_EQ(SettingValue::fromJSON(JSONCoding::read("[]")), V::ints({}));
    EXPECT_EQ(SettingValue::fromJSON(JSONCoding::read("{}")), V::strings({}));
    // None of these fits a type: nothing at all, a fraction, a list holding a truth value, a map
    // holding a number, and a list within a list.
    for (const char* json : {"null", "1.5", "[true]", R"({"a":1})", R"([[1]])"}) {
        SCOPED_TRACE(json);
        const auto error = expectThrows<JSONDecodingError>([&] { SettingValue::fromJSON(JSONCoding::read(json)); });
        ASSERT_TRUE(error);
        EXPECT_EQ(error->kind(), JSONDecodingError::Kind::dataCorrupted);
        EXPECT_EQ(error->description(), "Unsupported value");
    }
}

TEST(SettingValueTest, PropertyListFormKeepsTheKinds) {
    using V = SettingValue;
    const V values[] = {V::boolean(true), V::integer(7), V::string("x"), V::ints({1, 2}), V::strings({{"k", "v"}})};
    for (const V& value : values) {
        SCOPED_TRACE(value.plainText());
        // The type has to be handed over, unlike with JSON, where fromJSON finds it.
        EXPECT_EQ(SettingValue::fromPropertyList(value.propertyListValue(), value.type()), value);
    }
    // The round trip above would also pass if both directions shared some other encoding, so these
    // pin what is actually stored.
    EXPECT_EQ(V::boolean(true).propertyListValue(), PropertyListValue(true));
    EXPECT_EQ(V::integer(7).propertyListValue(), PropertyListValue(7));
    EXPECT_EQ(V::ints({1, 2}).propertyListValue(), PropertyListValue(PropertyListValue::Array{1, 2}));
}

TEST(SettingValueTest, AStoredValueOfAnotherKindIsNothing) {
    // There is no expected value among the members because each case must give none.
    struct Case {
        const char* name;
        PropertyListValue stored;
        SettingValueType type;
    };
    // Stricter than JSON: a stored 20.0 is no integer, though 10.0 in JSON is, and a stored 1 is
    // no Boolean, with no flag to allow it. As with JSON, one wrong element or member discards the
    // rest, so 15 alone isn't returned from the mixed lists.
    const Case cases[] = {
        {"an integer is no Boolean", 1, Type::boolean},
        {"a Boolean is no integer", true, Type::integer},
        {"a double is no integer", 20.0, Type::integer},
        {"a number is no text", 5, Type::string},
        {"a list with a Boolean", PropertyListValue::Array{15, true}, Type::ints},
        {"a list with a text", PropertyListValue::Array{15, "30"}, Type::ints},
        {"a map with a number", PropertyListValue::Dictionary{{"a", "hold"}, {"b", 1}}, Type::strings},
        {"data is no map", Data{1, 2}, Type::strings},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SettingValue::fromPropertyList(c.stored, c.type), std::nullopt);
    }
}

TEST(SettingValueTest, EqualityAndHashByCaseAndPayload) {
    using V = SettingValue;
    EXPECT_NE(V::integer(1), V::boolean(true));
    // Order is part of a list's value, since it is the order a person chose, but not of a map's,
    // as the next check shows.
    EXPECT_NE(V::ints({1, 2}), V::ints({2, 1}));
    EXPECT_EQ(V::strings({{"a", "1"}, {"b", "2"}}), V::strings({{"b", "2"}, {"a", "1"}}));
    const std::hash<SettingValue> hash;
    EXPECT_EQ(hash(V::ints({1, 2})), hash(V::ints({1, 2})));
    // Unequal values may share a hash in general; this pair pins that the order of the elements
    // enters into it.
    EXPECT_NE(hash(V::ints({1, 2})), hash(V::ints({2, 1})));
}
