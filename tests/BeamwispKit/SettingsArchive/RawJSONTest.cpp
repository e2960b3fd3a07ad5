/*
 * Checks the JSON value type that keeps whatever was read, without knowing its meaning. Text
 * passes through the JSON reader and then into RawJSON, so the cases cover both together. Numbers
 * are compared as doubles and never equal truth values, and equal values must hash alike however
 * they were written.
 */
#include "BeamwispKit/SettingsArchive/RawJSON.hpp"

#include "BeamwispKit/Storage/JSONCoding.hpp"
#include "support/ExpectThrows.hpp"

#include <gtest/gtest.h>

#include <functional>

using namespace beamwisp;
using beamwisp::test::expectThrows;

namespace {

RawJSON parsed(std::string_view text) { return RawJSON::fromJSON(JSONCoding::read(text)); }

}  // namespace

TEST(RawJSONTest, ReadsEveryJSONValue) {
    // The text names b before a, so equality here also shows that member order doesn't count. The
    // escaped slash reads as a plain one.
    const RawJSON expected = RawJSON::object({
        {"a", RawJSON::array({RawJSON(), RawJSON::boolean(true), RawJSON::number(1.5), RawJSON::string("x/y")})},
        {"b", RawJSON::object({})},
    });
    EXPECT_EQ(parsed(R"({"b":{},"a":[null,true,1.5,"x\/y"]})"), expected);
}

// A truth value and a number never meet: true is not 1.
TEST(RawJSONTest, NumbersAreNoTruthValues) {
    EXPECT_EQ(parsed("true").kind(), RawJSON::Kind::boolean);
    EXPECT_EQ(parsed("1").kind(), RawJSON::Kind::number);
    EXPECT_NE(parsed("true"), parsed("1"));
}

TEST(RawJSONTest, NumbersCompareAsDoubles) {
    EXPECT_EQ(parsed("1"), parsed("1.0"));
    EXPECT_EQ(parsed("1e2"), parsed("100"));
    EXPECT_EQ(parsed("-0"), parsed("0"));
    // Zero and minus zero are equal but differ in their bits, so hashing the raw bits would break
    // lookups in hashed containers. The next case asks the same of numbers inside lists and
    // objects.
    EXPECT_EQ(std::hash<RawJSON>{}(parsed("-0.0")), std::hash<RawJSON>{}(parsed("0")));
    EXPECT_EQ(std::hash<RawJSON>{}(parsed("[1,{\"a\":2}]")), std::hash<RawJSON>{}(parsed("[1.0,{\"a\":2e0}]")));
}

TEST(RawJSONTest, OfRepeatedMemberNamesTheFirstCounts) {
    EXPECT_EQ(parsed(R"({"a":1,"a":2})"), RawJSON::object({{"a", RawJSON::number(1)}}));
}

TEST(RawJSONTest, ANumberBeyondDoublesIsNotJSON) {
    // The largest double is about 1.8e308, so these have no finite value. One such number, however
    // deep, rejects the whole text instead of becoming infinity.
    for (const char* text : {"1e400", "[1, -1e999]", R"({"a":{"b":1e309}})"}) {
        SCOPED_TRACE(text);
        const auto error = expectThrows<JSONDecodingError>([&] { parsed(text); });
        ASSERT_TRUE(error);
        EXPECT_EQ(error->kind(), JSONDecodingError::Kind::dataCorrupted);
        EXPECT_EQ(error->description(), "Not JSON");
    }
}
