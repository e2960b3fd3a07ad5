/*
 * Checks the JSON value type that keeps what a plain map would lose: member order, duplicate keys
 * and the spelling of numbers. Text is parsed into a value, looked up or edited, and printed
 * again, and the tests compare the result with exact text or with a byte offset and reason when
 * parsing fails. Tables at namespace scope feed the loops for errors, strings and indents.
 * Printing takes either an indent or a full style, and detectIndent supplies the indent that lets
 * an existing document be written back in its own layout.
 */
#include "BeamwispKit/Storage/OrderedJSON.hpp"

#include "support/ExpectThrows.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using beamwisp::OrderedJSON;

namespace {

OrderedJSON::ParseError parseError(std::string_view text) {
    return beamwisp::test::expectThrows<OrderedJSON::ParseError>([&] { OrderedJSON::parse(text); })
        .value_or(OrderedJSON::ParseError{-1, ""});
}

// Wraps the inner text in that many arrays: nested(2, "1") is [[1]]. With no inner text the
// innermost array is empty, which matters for the depth limit.
std::string nested(int depth, std::string_view inner) {
    return std::string(depth, '[') + std::string(inner) + std::string(depth, ']');
}

// The UTF-8 byte-order mark, three bytes long. It must stay above kErrors, which uses it while
// being initialised: objects in one source file are set up in the order they are written.
const std::string bom = "\xEF\xBB\xBF";

struct ErrorCase {
    const char* name;
    std::string input;
    // Counted in bytes from 0 over the raw input, including a byte-order mark and every byte of a
    // multi-byte character. An error at the end of the input has the input's length as its offset.
    std::int64_t offset;
    const char* reason;
};

const std::vector<ErrorCase> kErrors = {
    {"empty input", "", 0, "Unexpected end"},
    {"only white space", " \t\r\n", 4, "Unexpected end"},
    {"comma after the last member lands on the brace", "{\"a\":1,}", 7, "Expected a key"},
    {"comma after the last element reads the bracket as a number", "[1,]", 3, "Unknown value"},
    {"missing comma between elements", "[1 2]", 3, "Expected \u201C,\u201D or \u201C]\u201D"},
    {"digits after a leading zero", "01", 1, "Unexpected text after the end"},
    {"cut-off word", "nul", 0, "Unknown value"},
    {"word in an array", "[true, fals]", 7, "Unknown value"},
    {"capitalised word", "True", 0, "Unknown value"},
    {"no digit after the point", "1.", 2, "Bad number"},
    {"no digit after the exponent sign", "1e+", 3, "Bad number"},
    {"no digit after the exponent marker", "-1.5E]", 5, "Bad number"},
    {"minus alone is checked after the minus", "-", 1, "Unknown value"},
    {"minus before a letter", "[-x]", 2, "Unknown value"},
    {"plus sign", "+1", 0, "Unknown value"},
    {"stray closing brace", "}", 0, "Unknown value"},
    {"unknown escape is reported after its character", "\"\\x\"", 3, "Bad escape"},
    {"escaped control byte", "\"\\\n\"", 3, "Bad escape"},
    {"non-hexadecimal unicode escape", "\"\\u12G4\"", 3, "Bad \\u escape"},
    {"too few bytes for a unicode escape", "\"\\u12\"", 3, "Bad \\u escape"},
    {"bad partner after a high surrogate", "\"\\ud800\\uZZZZ\"", 9, "Bad \\u escape"},
    {"tab inside a string", "\"a\tb\"", 2, "Control character in a string"},
    {"string without its closing quote", "\"abc", 4, "Unterminated string"},
    {"input ends after a backslash", "\"ab\\", 4, "Unterminated string"},
    {"object ends after the brace", "{", 1, "Expected a key"},
    {"key that is no string", "{a:1}", 1, "Expected a key"},
    {"object ends after a key", "{\"a\"", 4, "Expected \u201C:\u201D"},
    {"missing colon", "{\"a\" 1}", 5, "Expected \u201C:\u201D"},
    {"member without a value", "{\"a\":}", 5, "Unknown value"},
    {"missing comma between members", "{\"a\":1 \"b\":2}", 7, "Expected \u201C,\u201D or \u201C}\u201D"},
    {"object ends after a value", "{\"a\":1", 6, "Unexpected end"},
    {"array ends after an element", "[1", 2, "Unexpected end"},
    {"array ends after a comma", "[1,", 3, "Unexpected end"},
    {"second top-level value", "1 x", 2, "Unexpected text after the end"},
    {"offsets count the byte-order mark", bom + "[1,]", 6, "Unknown value"},
    {"offsets count multi-byte characters", "[\"\u00e9\" 1]", 6, "Expected \u201C,\u201D or \u201C]\u201D"},
};

TEST(OrderedJSONTest, ParseErrorsCarryReasonAndByteOffset) {
    for (const auto& c : kErrors) {
        SCOPED_TRACE(c.name);
        // Both parts must match, so a changed reason fails even when the offset is right.
        EXPECT_EQ(parseError(c.input), OrderedJSON::ParseError(c.offset, c.reason));
    }
}

TEST(OrderedJSONTest, NestingStopsAfter511Containers) {
    // The limit falls on values inside containers. With 511 brackets the 1 still parses; with 512
    // they fill bytes 0 to 511, and the 1 at byte 512 is refused.
    EXPECT_NO_THROW(OrderedJSON::parse(nested(511, "1")));
    // The value inside the 512th container fails, at its own first byte.
    EXPECT_EQ(parseError(nested(512, "1")), OrderedJSON::ParseError(512, "Nested too deeply"));
    // The 512th container may itself exist as long as it holds nothing, because no value is then
    // parsed inside it.
    EXPECT_NO_THROW(OrderedJSON::parse(nested(512, "")));

    std::string objects;
    // Objects count toward the same limit. Each opening piece is five bytes, so the value after
    // 512 of them stands at byte 2560, which is objects.size().
    for (int i = 0; i < 512; ++i) objects += "{\"k\":";
    EXPECT_EQ(parseError(objects + "1" + std::string(512, '}')),
              OrderedJSON::ParseError(static_cast<std::int64_t>(objects.size()), "Nested too deeply"));
}

TEST(OrderedJSONTest, KeepsMemberOrderDuplicatesAndNumberTexts) {
    // Four-space layout, a repeated "b", and numbers whose spelling a conversion to double would
    // lose: 1.50, 1e3 and -0.
    const std::string file = "{\n    \"b\": 1.50,\n    \"a\": 1e3,\n    \"b\": -0\n}";
    const OrderedJSON value = OrderedJSON::parse(file);
    // Parsing, detecting the indent and printing with it must give the document back byte for
    // byte.
    EXPECT_EQ(value.serialized(OrderedJSON::detectIndent(file)), file);
    EXPECT_EQ(value.serialized(""), "{\"b\":1.50,\"a\":1e3,\"b\":-0}");
}

TEST(OrderedJSONTest, ParsesDataAndTextAlike) {
    // A byte-order mark and the blanks around the value are skipped and leave no trace in the
    // parsed value.
    const std::string text = bom + " {\"a\": [true, false, null, \"x\", -12.5e-3]} ";
    const std::vector<std::uint8_t> data(text.begin(), text.end());
    const OrderedJSON expected = OrderedJSON::object(
        {{"a", OrderedJSON::array({OrderedJSON::boolean(true), OrderedJSON::boolean(false), OrderedJSON::null(),
                                   OrderedJSON::string("x"), OrderedJSON::number("-12.5e-3")})}});
    EXPECT_EQ(OrderedJSON::parse(text), expected);
    EXPECT_EQ(OrderedJSON::parse(data), expected);
}

// Raw JSON text, quotes included, and the string it must become once escapes are resolved and
// broken text is repaired.
struct StringCase {
    const char* name;
    std::string input;
    std::string text;
};

// Text that cannot be decoded becomes U+FFFD instead of failing the parse. A surrogate pair joins
// into one character: D83D and DE00 give 10000 + (3D shifted left by 10) + 200 = 1F600 in
// hexadecimal. A high surrogate without a partner is replaced alone, and what follows it is still
// read in full, even when that is a valid pair. The NUL row passes its length of 3, since the
// string would otherwise end at the NUL.
const std::vector<StringCase> kStrings = {
    {"simple escapes", R"("\"\\\/\b\f\n\r\t")", "\"\\/\b\f\n\r\t"},
    {"unicode escape in either case", R"("\u00e9\u00C9")", "\u00e9\u00c9"},
    {"escaped NUL", R"("a\u0000b")", std::string("a\0b", 3)},
    {"surrogate pair", R"("\ud83d\ude00")", "\U0001F600"},
    {"lone high surrogate at the end", R"("\ud83d")", "\uFFFD"},
    {"lone low surrogate", R"("\ude00x")", "\uFFFDx"},
    {"high surrogate before another escape", R"("\ud83d\u0041")", "\uFFFDA"},
    {"high surrogate before a pair", R"("\ud83d\ud83d\ude00")", "\uFFFD\U0001F600"},
    {"high surrogate before plain text", R"("\ud83dabcdef")", "\uFFFDabcdef"},
    {"raw non-ASCII", "\"\u00e9\u4e2d\"", "\u00e9\u4e2d"},
    {"invalid UTF-8 byte",
     "\"a\xFF"
     "b\"",
     "a\uFFFDb"},
    {"truncated UTF-8 sequence", "\"\xF0\x9F\x98\"", "\uFFFD"},
};

TEST(OrderedJSONTest, ResolvesEscapesAndRepairsText) {
    for (const auto& c : kStrings) {
        SCOPED_TRACE(c.name);
        const OrderedJSON value = OrderedJSON::parse(c.input);
        // Stops the test when the value is no string, since the next line dereferences the
        // pointer.
        ASSERT_NE(value.stringValue(), nullptr);
        EXPECT_EQ(*value.stringValue(), c.text);
    }
}

TEST(OrderedJSONTest, PrintsStringsByItsOwnEscapingRules) {
    // \u escapes and an escaped slash come out as plain characters; ESC as a lower-case \u escape.
    EXPECT_EQ(OrderedJSON::parse(R"(["\u00e9\/", "\u001B\u001f\u007f"])").serialized(""),
              "[\"\u00e9/\",\"\\u001b\\u001f\x7f\"]");
    EXPECT_EQ(OrderedJSON::string(std::string("\"\\\b\t\n\f\r\0", 8)).serialized(""), R"("\"\\\b\t\n\f\r\u0000")");
    // Keys go through the same escaping as values: the quote is escaped and the slash is left
    // plain.
    EXPECT_EQ(OrderedJSON::object({{"a\"/b", OrderedJSON::null()}}).serialized(""), R"({"a\"/b":null})");
}

TEST(OrderedJSONTest, PrettyPrintingLaysOutOneItemPerLine) {
    const OrderedJSON value = OrderedJSON::parse(R"({"a":[1,{"b":null}],"c":{},"d":[]})");
    // The indent is repeated once per level, and empty containers stay closed on one line at any
    // depth. There is one space after the colon and none before it, unlike the pretty layout of
    // JSONCoding.
    EXPECT_EQ(value.serialized("  "), "{\n"
                                      "  \"a\": [\n"
                                      "    1,\n"
                                      "    {\n"
                                      "      \"b\": null\n"
                                      "    }\n"
                                      "  ],\n"
                                      "  \"c\": {},\n"
                                      "  \"d\": []\n"
                                      "}");
    EXPECT_EQ(value.serialized("\t"),
              "{\n\t\"a\": [\n\t\t1,\n\t\t{\n\t\t\t\"b\": null\n\t\t}\n\t],\n\t\"c\": {},\n\t\"d\": []\n}");
    // An empty indent means compact: no line breaks and no space after the colon.
    EXPECT_EQ(value.serialized(""), R"({"a":[1,{"b":null}],"c":{},"d":[]})");
    EXPECT_EQ(OrderedJSON::parse("  [ ]  ").serialized("  "), "[]");
    EXPECT_EQ(OrderedJSON::parse(R"("x")").serialized("  "), R"("x")");
}

TEST(OrderedJSONTest, PrintStyleSortsKeysAndEscapesSlashes) {
    // Unsorted on both levels, with "b/" given twice, so one line of output shows nested sorting,
    // byte order, the order of duplicates and escaped slashes in keys.
    const OrderedJSON value = OrderedJSON::parse(R"({"b/":{"z":1,"y":2},"B":3,"a":4,"b/":5})");
    const OrderedJSON::PrintStyle style{.indent = "", .colon = ":", .sortedKeys = true, .escapeSlashes = true};
    // Byte order puts upper case first; duplicates keep their order.
    EXPECT_EQ(value.serialized(style), R"({"B":3,"a":4,"b\/":{"y":2,"z":1},"b\/":5})");

    // Enough duplicates that an unstable sort would shuffle them.
    OrderedJSON many = OrderedJSON::object();
    // Index 0 collects the "a" members and index 1 the "b" members, each in the order they were
    // added: "a":1,"a":3 and so on, then "b":0,"b":2 and so on. Joined, they are what a stable
    // sort must print.
    std::string expected[2];
    for (int i = 0; i < 60; ++i) {
        const std::string key = i % 2 ? "a" : "b";
        // Copies the member list, adds to it and builds a new object. Going through set would
        // replace the existing key and never create a duplicate.
        OrderedJSON::Object members = *many.objectValue();
        members.push_back({key, OrderedJSON::number(std::to_string(i))});
        many = OrderedJSON::object(std::move(members));
        expected[i % 2 ? 0 : 1] += "\"" + key + "\":" + std::to_string(i) + ",";
    }
    const std::string sorted = expected[0] + expected[1];
    // Every collected member ends in a comma, so the last one is cut off before the closing brace
    // is added.
    EXPECT_EQ(many.serialized(style), "{" + sorted.substr(0, sorted.size() - 1) + "}");
}

TEST(OrderedJSONTest, EqualityGoesByCaseOrderAndText) {
    const auto parse = [](const char* text) { return OrderedJSON::parse(text); };
    EXPECT_EQ(parse(R"({"a":[1,"x"],"b":null})"), parse(R"( { "a" : [ 1 , "x" ] , "b" : null } )"));
    // Numbers are compared by their text, so two spellings of the same value are different. White
    // space between tokens, as in the line above, has no effect.
    EXPECT_NE(parse("1.0"), parse("1"));
    EXPECT_NE(parse(R"({"a":1,"b":2})"), parse(R"({"b":2,"a":1})"));
    EXPECT_NE(parse(R"({"a":1})"), parse(R"({"a":1,"a":1})"));
    EXPECT_NE(parse(R"("1")"), parse("1"));
    EXPECT_NE(parse("[]"), parse("{}"));
    EXPECT_NE(parse("false"), parse("null"));
    EXPECT_EQ(OrderedJSON(), OrderedJSON::null());

    const std::hash<OrderedJSON> hash;
    // Equal values must hash alike, or a hashed container would lose them.
    EXPECT_EQ(hash(parse(R"({"a":[1,"x"]})")), hash(parse(R"({ "a": [1, "x"] })")));
    EXPECT_NE(hash(parse("[]")), hash(parse("{}")));
    // Both values consist of three arrays and differ only in how they nest, so a hash that merely
    // counted or mixed the containers without their structure would make them collide.
    EXPECT_NE(hash(parse("[[],[]]")), hash(parse("[[[]]]")));
}

struct IndentCase {
    const char* name;
    std::string text;
    std::string indent;
};

// The first indented line after the opening one decides. Its leading blanks are counted and given
// back as spaces, at most eight: twelve become eight, and a space followed by a tab becomes two
// spaces, while a line that starts with a tab gives a tab. Two spaces are the fallback when
// nothing is indented, and also for empty text and a bare {}. A non-empty one-line document gives
// no indent, so it stays on one line when printed again.
const std::vector<IndentCase> kIndents = {
    {"one-line object", "{\"a\": 1}", ""},
    {"one line with surrounding blank lines", "\n  {\"a\": 1}  \n\n", ""},
    {"one-line empty object", "{}", "  "},
    {"empty text", "", "  "},
    {"second line with four spaces", "{\n    \"a\": 1\n}", "    "},
    {"first indented line after an unindented one", "{\n\"a\": [\n\t1\n]\n}", "\t"},
    {"first line itself is not looked at", "    {\n\"a\": 1\n}", "  "},
    {"blank lines are dropped", "{\n\n   \"a\": 1\n}", "   "},
    {"twelve spaces give eight", "{\n            \"a\": 1\n}", "        "},
    {"spaces then a tab count as spaces", "{\n \t\"a\": 1\n}", "  "},
    {"no indented line", "[\n1\n]", "  "},
    {"CRLF lines", "{\r\n   \"a\": 1\r\n}", "   "},
};

TEST(OrderedJSONTest, DetectsTheFilesIndent) {
    for (const auto& c : kIndents) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(OrderedJSON::detectIndent(c.text), c.indent);
    }
}

TEST(OrderedJSONTest, SubscriptAndAccessorsGiveNothingForOtherCases) {
    const OrderedJSON value = OrderedJSON::parse(R"({"a":1,"s":"x","a":2,"l":[true]})");
    // Guards the dereference on the next line; a missing key gives a null pointer, not an error.
    ASSERT_NE(value["a"], nullptr);
    // With "a" given twice, the subscript finds the first one, the same member that set replaces.
    EXPECT_EQ(*value["a"]->numberText(), "1");
    EXPECT_EQ(value["missing"], nullptr);
    // A subscript on an array or a string gives a null pointer as well, so a lookup needs no type
    // check first, but its result has to be checked before it is followed.
    EXPECT_EQ((*value["l"])["a"], nullptr);
    EXPECT_EQ((*value["s"])["a"], nullptr);
    EXPECT_EQ(value["a"]->stringValue(), nullptr);
    EXPECT_EQ(*value["s"]->stringValue(), "x");
    EXPECT_EQ(value["s"]->arrayValue(), nullptr);
    ASSERT_NE(value["l"]->arrayValue(), nullptr);
    EXPECT_EQ(value["l"]->arrayValue()->size(), 1u);
    EXPECT_TRUE(value.isObject());
    EXPECT_FALSE(value["l"]->isObject());
}

// The edit works in place on the value parsed from the first text, and the compact print of the
// result must equal the second.
struct EditCase {
    const char* name;
    const char* before;
    std::function<void(OrderedJSON&)> edit;
    const char* after;
};

TEST(OrderedJSONTest, SetAndRemoveEditOnlyObjects) {
    // set and remove treat duplicates differently: set changes the first member and leaves later
    // ones alone, so {"a":1,"b":2,"a":3} keeps its "a":3, while remove takes out all of them. On
    // anything but an object both do nothing and raise no error.
    const std::vector<EditCase> cases = {
        {"set replaces only the first of a duplicated key", R"({"a":1,"b":2,"a":3})",
         [](OrderedJSON& v) { v.set("a", OrderedJSON::string("x")); }, R"({"a":"x","b":2,"a":3})"},
        {"set appends a new key at the end", R"({"b":1,"a":2})",
         [](OrderedJSON& v) { v.set("c", OrderedJSON::array()); }, R"({"b":1,"a":2,"c":[]})"},
        {"remove drops every member of the key", R"({"a":1,"b":2,"a":3,"c":4})", [](OrderedJSON& v) { v.remove("a"); },
         R"({"b":2,"c":4})"},
        {"remove of a missing key", R"({"b":2})", [](OrderedJSON& v) { v.remove("a"); }, R"({"b":2})"},
        {"set on an array", "[1]", [](OrderedJSON& v) { v.set("a", OrderedJSON::null()); }, "[1]"},
        {"set on a string", R"("s")", [](OrderedJSON& v) { v.set("a", OrderedJSON::null()); }, R"("s")"},
        {"remove on a number", "1", [](OrderedJSON& v) { v.remove("a"); }, "1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OrderedJSON value = OrderedJSON::parse(c.before);
        c.edit(value);
        EXPECT_EQ(value.serialized(""), c.after);
    }
}

TEST(OrderedJSONTest, EditsChangeOnlyTheCopyTheyAreAppliedTo) {
    const OrderedJSON original = OrderedJSON::parse(R"({"hooks":{"Stop":[1]},"x":true})");
    OrderedJSON edited = original;
    // A nested change takes three steps: copy the member out, edit the copy, and set it back under
    // its key. Without the last step the edit is lost.
    OrderedJSON hooks = *edited["hooks"];
    hooks.set("Start", OrderedJSON::array());
    EXPECT_EQ(edited, original);  // reading a member gives a copy
    edited.set("hooks", hooks);
    // Setting "hooks" again keeps it in front of "x", and the original stays as parsed although
    // both started as the same value.
    EXPECT_EQ(edited.serialized(""), R"({"hooks":{"Stop":[1],"Start":[]},"x":true})");
    EXPECT_EQ(original.serialized(""), R"({"hooks":{"Stop":[1]},"x":true})");
}

}  // namespace
