/*
 * Checks the text form of property lists in both directions: values must survive encoding and
 * decoding, and damaged or unusual text must be refused. The text is a header line with a version,
 * then one value made of a tag and its content. Numbers have one accepted spelling each,
 * dictionary keys must be in order, and nesting has a limit for writer and reader alike.
 */
#include "Foundation/PropertyListSerialization.hpp"

#include "support/IdenticalPropertyList.hpp"
#include "support/PropertyListSamples.hpp"

#include <gtest/gtest.h>

#include <limits>

using namespace beamwisp;
using beamwisp::test::identical;

namespace {

// Wraps an empty array depth times, so nested(2) is [[[]]] and holds three arrays. Values are
// moved, not copied, at each level.
PropertyListValue nested(std::size_t depth) {
    PropertyListValue value = PropertyListValue::Array{};
    for (std::size_t i = 0; i < depth; ++i) {
        PropertyListValue::Array wrapper;
        wrapper.push_back(std::move(value));
        value = PropertyListValue(std::move(wrapper));
    }
    return value;
}

}  // namespace

TEST(PropertyListSerializationTest, EveryKindReadsBackIdentical) {
    for (const auto& sample : test::propertyListSamples()) {
        SCOPED_TRACE(sample.name);
        const auto decoded = PropertyListSerialization::decode(PropertyListSerialization::encode(sample.value));
        ASSERT_TRUE(decoded);
        EXPECT_TRUE(identical(*decoded, sample.value));
    }
}

TEST(PropertyListSerializationTest, AllSamplesTogetherReadBackIdentical) {
    PropertyListValue::Dictionary all;
    // emplace keeps the first value for a key, so two samples of the same name would leave one of
    // them untested.
    for (const auto& sample : test::propertyListSamples()) all.emplace(sample.name, sample.value);
    const auto decoded = PropertyListSerialization::decode(PropertyListSerialization::encode(all));
    ASSERT_TRUE(decoded);
    EXPECT_TRUE(identical(*decoded, all));
}

TEST(PropertyListSerializationTest, EveryTruncationIsRefused) {
    // clang-format off
    const PropertyListValue value = PropertyListValue::Dictionary{
        {"flag", true}, {"count", 12}, {"ratio", 0.5}, {"name", "abc"}, {"when", Date{3}},
        {"list", PropertyListValue::Array{1, PropertyListValue::Dictionary{{"k", Data{7, 8}}}}}};
    // clang-format on
    const std::string text = PropertyListSerialization::encode(value);
    // Starts with empty text and stops one byte short of the whole, so cuts inside the header are
    // covered too.
    for (std::size_t length = 0; length < text.size(); ++length) {
        SCOPED_TRACE(length);
        EXPECT_FALSE(PropertyListSerialization::decode(std::string_view(text).substr(0, length)));
    }
}

struct MalformedCase {
    const char* name;
    std::string body;  // after the header
};

TEST(PropertyListSerializationTest, MalformedInputIsRefused) {
    // Counts are checked against what follows: "s5:abc" promises five bytes and has three. In
    // "m2:1:bY1:aN" the count is 2, then come key b with Y and key a with N, refused because b
    // precedes a. The huge count is 2^64 - 1, which fits a 64-bit size_t, so it must be refused
    // for lack of elements and not used to reserve memory.
    const MalformedCase cases[] = {
        {"nothing after the header", ""},
        {"unknown tag", "x"},
        {"trailing bytes", "Yx"},
        {"two values", "YN"},
        {"integer out of range", "i9223372036854775808;"},
        {"integer with a plus", "i+1;"},
        {"integer that is not one", "i1.5;"},
        {"real that is not one", "r1,5;"},
        {"NaN bits too short", "rbits:7FF8;"},
        {"length beyond the end", "s5:abc"},
        {"count with a leading zero", "s01:a"},
        {"count with a sign", "s-1:a"},
        {"huge count", "a18446744073709551615:Y"},
        {"count past size_t", "a99999999999999999999999:Y"},
        {"dictionary keys out of order", "m2:1:bY1:aN"},
        {"duplicate dictionary key", "m2:1:aY1:aN"},
        {"array shorter than its count", "a3:YN"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The header is valid here, so each refusal is due to the body.
        EXPECT_FALSE(PropertyListSerialization::decode("beamwisp-plist 1\n" + c.body));
    }
    EXPECT_FALSE(PropertyListSerialization::decode("beamwisp-plist 2\nY"));
    // The same body under version 1 reads, so the line before fails for its version alone.
    EXPECT_TRUE(PropertyListSerialization::decode("beamwisp-plist 1\nY"));
}

TEST(PropertyListSerializationTest, NumbersReadOnlyInTheFormTheWriterWrites) {
    // One text per value: another spelling of the same number would read, be written back
    // differently, and so make two files mean one suite.
    const MalformedCase cases[] = {
        {"integer with leading zeros", "i007;"},
        {"negative zero integer", "i-0;"},
        {"empty integer", "i;"},
        {"real with an exponent the writer does not use", "r1e2;"},
        {"hexadecimal real", "r0x1p3;"},
        {"real with a plus", "r+1;"},
        {"real with a trailing zero", "r1.50;"},
        {"NaN by name", "rnan;"},
        {"infinity by name", "rinfinity;"},
        {"NaN bits in lower case", "rbits:7ff8000000000000;"},
        {"bits of a number that is no NaN", "rbits:3FF0000000000000;"},
        {"date with an exponent", "t1e2;"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(PropertyListSerialization::decode("beamwisp-plist 1\n" + c.body));
    }
    // The accepted counterparts of the refused spellings: 100.0 is written "r100;", which is why
    // "r1e2;" fails above. A real keeps the sign of negative zero, while the integer "i-0;" is
    // refused.
    const struct {
        const char* body;
        PropertyListValue value;
    } canonical[] = {
        {"i0;", 0},
        {"i-7;", -7},
        {"r100;", 100.0},
        {"r-0;", -0.0},
        {"r1e+100;", 1e100},
        {"r0.1;", 0.1},
        {"rinf;", std::numeric_limits<double>::infinity()},
        {"t-1.5;", Date{-1.5}},
    };
    for (const auto& c : canonical) {
        SCOPED_TRACE(c.body);
        // Checking the written text as well as the decoded value ties the writer and the reader to
        // the same spelling.
        EXPECT_EQ(PropertyListSerialization::encode(c.value), std::string("beamwisp-plist 1\n") + c.body);
        const auto decoded = PropertyListSerialization::decode(std::string("beamwisp-plist 1\n") + c.body);
        ASSERT_TRUE(decoded);
        EXPECT_TRUE(identical(*decoded, c.value));
    }
}

TEST(PropertyListSerializationTest, NestingIsCappedBothWays) {
    // The limit itself must work in both directions; one level more makes the writer throw.
    EXPECT_TRUE(PropertyListSerialization::decode(
        PropertyListSerialization::encode(nested(PropertyListSerialization::maxNesting))));
    EXPECT_THROW(PropertyListSerialization::encode(nested(PropertyListSerialization::maxNesting + 1)),
                 PropertyListSerialization::NestingError);
    // A hostile file far deeper than any value we write must not exhaust the stack.
    const std::size_t depth = 100'000;
    std::string deep = "beamwisp-plist 1\n";
    // "a1:" opens an array of one element, so the loop adds one level for every three bytes,
    // 300000 bytes in all. The closing Y completes the innermost array, which leaves depth as the
    // only reason to refuse the text.
    for (std::size_t i = 0; i < depth; ++i) deep += "a1:";
    deep += "Y";
    EXPECT_FALSE(PropertyListSerialization::decode(deep));
}
