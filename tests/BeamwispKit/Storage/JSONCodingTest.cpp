/*
 * Pins down the JSON text that the coding layer writes and the values and errors it gives when
 * reading. Most tests are tables: a row holds an input and its exact text or error, and a loop
 * runs the row under a SCOPED_TRACE, so a failure names its case. Writing goes from
 * JSONObjectWriter or the JSONCoding makers to an OrderedJSON and then to text, while reading goes
 * from text through JSONCoding::read to JSONObjectReader or the single-value readers. The date
 * form travels beside the data, not in it, so both directions must be given the same one. Failure
 * tables share expectFailures, which checks the error's kind and its wording.
 */
#include "BeamwispKit/Storage/JSONCoding.hpp"

#include "BeamwispKit/KeepAwake/HolderKind.hpp"
#include "support/ExpectThrows.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

using namespace beamwisp;

namespace {

// 2024-06-14T09:41:00Z
constexpr Date kCodingDate{740050860};

// A small record as the stored formats build them: members in the order set.
OrderedJSON sample() {
    // Built so that each write option shows in the output. The path holds a slash, "Zone" is set
    // last yet sorts first because upper case precedes lower case in byte order, "on" before "f"
    // shows whether sorting reaches nested objects, and the empty object shows how an empty
    // container is laid out.
    return JSONObjectWriter(JSONDateForm::secondsSince2001)
        .string("path", "~/Work/a b")
        .integer("count", 3)
        .value("list", OrderedJSON::array({JSONCoding::integer(1), OrderedJSON::object()}))
        .value("Zone", JSONObjectWriter(JSONDateForm::secondsSince2001).boolean("on", true).number("f", 0.5).json())
        .json();
}

// One row per layout. Options that a row does not name keep their defaults, so the golden text
// also fixes what those defaults are.
struct WriteCase {
    const char* name;
    JSONWriteOptions options;
    // The whole output, compared byte for byte: in the pretty layout this includes the space on
    // both sides of the colon and the lack of a newline at the end.
    std::string golden;
};

TEST(JSONCodingTest, WritesEachLayoutOptionByteForByte) {
    const std::vector<WriteCase> cases = {
        {"platform defaults: compact, set order, slash escaped",
         {},
         R"({"path":"~\/Work\/a b","count":3,"list":[1,{}],"Zone":{"on":true,"f":0.5}})"},
        {"sorted keys at every level, in byte order",
         {.sortedKeys = true},
         R"({"Zone":{"f":0.5,"on":true},"count":3,"list":[1,{}],"path":"~\/Work\/a b"})"},
        {"slash left alone",
         {.escapeSlashes = false},
         R"({"path":"~/Work/a b","count":3,"list":[1,{}],"Zone":{"on":true,"f":0.5}})"},
        {"pretty, sorted, slash left alone",
         {.pretty = true, .sortedKeys = true, .escapeSlashes = false},
         "{\n"
         "  \"Zone\" : {\n"
         "    \"f\" : 0.5,\n"
         "    \"on\" : true\n"
         "  },\n"
         "  \"count\" : 3,\n"
         "  \"list\" : [\n"
         "    1,\n"
         "    {}\n"
         "  ],\n"
         "  \"path\" : \"~/Work/a b\"\n"
         "}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string text = JSONCoding::write(sample(), c.options);
        EXPECT_EQ(text, c.golden);
        // The byte form must match the text form exactly, so one golden serves both calls.
        const std::vector<std::uint8_t> data = JSONCoding::writeData(sample(), c.options);
        EXPECT_EQ(std::string(data.begin(), data.end()), c.golden);
    }
}

// Every row is used in both directions: the date must write as the golden text, and the golden
// text must read back as an equal date. A golden that loses precision would therefore fail on the
// second check.
struct DateCase {
    const char* name;
    JSONDateForm form;
    Date date;
    std::string golden;
};

TEST(JSONCodingTest, WritesEachDateFormAndReadsItBack) {
    // The forms differ in epoch and unit. 2001 begins 978307200 seconds after 1970, so 740050860
    // becomes 740050860 + 978307200 = 1718358060 seconds, or 1718358060000 milliseconds, and a
    // quarter second more ends in 250. Doubles near 740050860 lie about 0.00000012 apart, which is
    // why seven decimals are enough to name the fraction row's value again.
    const std::vector<DateCase> cases = {
        {"seconds since 2001, whole", JSONDateForm::secondsSince2001, kCodingDate, "740050860"},
        {"seconds since 2001, shortest round-trip fraction", JSONDateForm::secondsSince2001, Date{740050860.123456789},
         "740050860.1234568"},
        {"seconds since 2001, before the reference date", JSONDateForm::secondsSince2001, Date{-0.25}, "-0.25"},
        {"ISO 8601 text", JSONDateForm::iso8601, kCodingDate, "\"2024-06-14T09:41:00Z\""},
        {"milliseconds since 1970", JSONDateForm::millisecondsSince1970, kCodingDate, "1718358060000"},
        {"milliseconds since 1970, fraction kept", JSONDateForm::millisecondsSince1970, kCodingDate.adding(0.25),
         "1718358060250"},
        {"milliseconds since 1970 on a whole thousand seconds, without an exponent",
         JSONDateForm::millisecondsSince1970, Date::fromUnix(1700000000), "1700000000000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const OrderedJSON json = JSONCoding::date(c.date, c.form);
        EXPECT_EQ(JSONCoding::write(json, {}), c.golden);
        // The text does not say which form it is in: a bare number could be seconds or
        // milliseconds. The reader has to be told the form that wrote it.
        EXPECT_EQ(JSONCoding::readDate(JSONCoding::read(c.golden), c.form), c.date);
    }
}

TEST(JSONCodingTest, SecondsSince2001SurviveTheTextBitForBit) {
    // Values that a fixed number of digits would damage: 0.1 + 0.2 is not the double 0.3 and needs
    // 17 significant digits, 1e-7 is tiny, and -978307200.5 lies half a second before 1970. The
    // comparison below is exact, with no tolerance.
    for (const double seconds : {740050860.1, 1e-7, 0.1 + 0.2, 123456789.98765433, -978307200.5}) {
        SCOPED_TRACE(seconds);
        const std::string text = JSONCoding::write(JSONCoding::date(Date{seconds}, JSONDateForm::secondsSince2001));
        EXPECT_EQ(JSONCoding::readDate(JSONCoding::read(text), JSONDateForm::secondsSince2001), Date{seconds});
    }
}

TEST(JSONCodingTest, ISO8601ReadingTakesZuluOrAnOffsetAndNothingElse) {
    const auto read = [](const char* text) {
        return JSONCoding::readDate(OrderedJSON::string(text), JSONDateForm::iso8601);
    };
    // The offset is subtracted to reach UTC, and each text names the same instant: 11:41 less
    // 2:00, 04:11 plus 5:30, and 00:41 on the 15th less 15:00 all give 09:41 on the 14th.
    EXPECT_EQ(read("2024-06-14T09:41:00Z"), kCodingDate);
    EXPECT_EQ(read("2024-06-14T11:41:00+02:00"), kCodingDate);
    EXPECT_EQ(read("2024-06-14T04:11:00-05:30"), kCodingDate);
    EXPECT_EQ(read("2024-06-15T00:41:00+15:00"), kCodingDate);
    // Each text breaks one rule: a fraction of a second, no zone, a space instead of the T, an
    // offset without its colon, an offset hour of 24, a sign inside the offset, a day that
    // February lacks, and no text at all.
    for (const char* text :
         {"2024-06-14T09:41:00.5Z", "2024-06-14T09:41:00", "2024-06-14 09:41:00Z", "2024-06-14T09:41:00+0200",
          "2024-06-14T09:41:00+24:00", "2024-06-14T09:41:00+-1:00", "2024-02-30T09:41:00Z", ""}) {
        SCOPED_TRACE(text);
        const auto error = test::expectThrows<JSONDecodingError>([&] { read(text); });
        // Without a caught error there is nothing to look into, so the loop goes on to the next
        // text instead of dereferencing an empty result.
        if (!error) continue;
        EXPECT_EQ(error->kind(), JSONDecodingError::Kind::dataCorrupted);
        EXPECT_STREQ(error->what(), "Expected date string to be ISO8601-formatted.");
    }
}

TEST(JSONCodingTest, ISO8601OffsetThatLeavesTheFourDigitYearsIsRefused) {
    // The offset moves the instant; a date whose own text could not be read back is no date.
    const auto read = [](const char* text) {
        return JSONCoding::readDate(OrderedJSON::string(text), JSONDateForm::iso8601);
    };
    // All four local times have a four-digit year, but the instants do not. 00:30 on the first day
    // of year 0000 at +01:00 is 23:30 UTC in the year before, and 23:59:59 on the last day of 9999
    // at -00:01 is 00:00:59 UTC in year 10000. The range check therefore has to come after the
    // offset is applied.
    for (const char* text : {"0000-01-01T00:30:00+01:00", "0000-01-01T00:00:00+00:01", "9999-12-31T23:30:00-01:00",
                             "9999-12-31T23:59:59-00:01"}) {
        SCOPED_TRACE(text);
        // When the read wrongly succeeds, the failure message shows the date it produced. An
        // exception of another type is not caught here and fails the test through the framework.
        try {
            const Date date = read(text);
            ADD_FAILURE() << "read as " << date.iso8601();
        } catch (const JSONDecodingError& error) {
            EXPECT_STREQ(error.what(), "Expected date string to be ISO8601-formatted.");
        }
    }
    // The first and last instants of that range, reached through an offset, still read.
    EXPECT_EQ(read("0000-01-01T01:00:00+01:00").iso8601(), "0000-01-01T00:00:00Z");
    // 22:59:59 at -01:00 is 23:59:59 UTC, the last whole second allowed; one second more would be
    // refused.
    EXPECT_EQ(read("9999-12-31T22:59:59-01:00").iso8601(), "9999-12-31T23:59:59Z");
}

TEST(JSONCodingTest, NumbersThatAreNotFiniteCannotBeWritten) {
    // JSON has no text for NaN or infinity, so the error must come while the value is built,
    // before there is anything to write.
    for (const double value : {std::nan(""), std::numeric_limits<double>::infinity()}) {
        EXPECT_THROW(JSONCoding::number(value), JSONEncodingError);
        EXPECT_THROW(JSONCoding::date(Date{value}, JSONDateForm::iso8601), JSONEncodingError);
        // The writer throws from the date call itself; no json() call is needed to bring the error
        // out.
        EXPECT_THROW(JSONObjectWriter(JSONDateForm::secondsSince2001).date("d", Date{value}), JSONEncodingError);
    }
    // Dates outside the years 0000 to 9999 have no ISO 8601 text that reads back.
    for (const char* beyond : {"10000-01-01T00:00:00Z", "-0001-12-31T23:59:59Z"}) {
        SCOPED_TRACE(beyond);
        // The two instants lie just outside the range: 253402300800 is the first second of year
        // 10000, and -62167219201 is one second before year 0000 begins. The leading minus of the
        // text picks between them.
        const Date date = Date::fromUnix(std::string_view(beyond).starts_with('-') ? -62167219201.0 : 253402300800.0);
        // Date itself can format these instants, with five digits or a minus sign. That proves the
        // number matches its label, and that the refusal below comes from JSONCoding and not from
        // the date's own formatting.
        ASSERT_EQ(date.iso8601(), beyond);
        EXPECT_THROW(JSONCoding::date(date, JSONDateForm::iso8601), JSONEncodingError);
    }
    // The outermost seconds inside the range must pass through both directions, so the limit is
    // inclusive at each end.
    for (const char* edge : {"9999-12-31T23:59:59Z", "0000-01-01T00:00:00Z"}) {
        SCOPED_TRACE(edge);
        EXPECT_EQ(JSONCoding::readDate(JSONCoding::date(*Date::fromISO8601(edge), JSONDateForm::iso8601),
                                       JSONDateForm::iso8601),
                  *Date::fromISO8601(edge));
    }
    // A double with a whole value is written without a decimal point.
    EXPECT_EQ(JSONCoding::write(JSONCoding::number(86400.0)), "86400");
    // The smallest 64-bit integer is spelled as a subtraction because 9223372036854775808 alone
    // does not fit in a signed literal before the minus is applied.
    EXPECT_EQ(JSONCoding::write(JSONCoding::integer(-9223372036854775807LL - 1)), "-9223372036854775808");
}

// The one key names the case and its value holds the payload. A case with a single unnamed value
// stores it under "_0", a case with named values stores an object of them, and a case without
// values still carries an empty object, not null or true.
TEST(JSONCodingTest, TaggedVariantsAreOneMemberObjects) {
    EXPECT_EQ(JSONCoding::write(JSONCoding::unlabelled("minutes", JSONCoding::integer(90))),
              R"({"minutes":{"_0":90}})");
    EXPECT_EQ(JSONCoding::write(JSONCoding::taggedVariant("indefinitely")), R"({"indefinitely":{}})");
    EXPECT_EQ(JSONCoding::write(JSONCoding::taggedVariant(
                  "lowBattery", JSONObjectWriter(JSONDateForm::secondsSince2001).integer("percent", 12).json())),
              R"({"lowBattery":{"percent":12}})");
    EXPECT_EQ(JSONCoding::write(JSONCoding::unlabelled("until", JSONCoding::date(kCodingDate, JSONDateForm::iso8601))),
              R"({"until":{"_0":"2024-06-14T09:41:00Z"}})");
}

struct TaggedReadCase {
    const char* name;
    const char* json;
    // Position of the expected tag in the list handed to readTaggedVariant, not in the JSON. With
    // {"lowBattery", "heat"}, "heat" is 1 even when it is the first member of the object.
    std::size_t index;
};

TEST(JSONCodingTest, ReadingATaggedVariantFindsTheOneKnownCase) {
    const std::vector<TaggedReadCase> cases = {
        {"case without payload", R"({"heat":{}})", 1},
        {"unknown members are ignored", R"({"heat":{},"other":1})", 1},
        {"contents of the payload are left to the caller", R"({"other":[],"lowBattery":{"percent":5,"x":1}})", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const OrderedJSON json = JSONCoding::read(c.json);
        // Tags not in this list are skipped whatever they hold: in the last row "other" is an
        // array and comes first, yet index 0 is found. Reordering the list changes the indexes
        // that callers switch on.
        const auto tagged = JSONCoding::readTaggedVariant(json, {"lowBattery", "heat"}, JSONDateForm::secondsSince2001);
        EXPECT_EQ(tagged.index, c.index);
    }
    const OrderedJSON minutes = JSONCoding::read(R"({"minutes":{"_0":90}})");
    const auto tagged = JSONCoding::readTaggedVariant(minutes, {"minutes", "until"}, JSONDateForm::secondsSince2001);
    // The payload comes back as an object reader, so the caller fetches the unnamed value by its
    // key and gets the usual type checks.
    EXPECT_EQ(tagged.payload.integer(JSONCoding::unlabelledKey), 90);
}

// One read that must fail. The closure throws its result away; what counts is the error's kind and
// its full wording.
struct FailureCase {
    const char* name;
    // Closures in the tables may capture a test's locals by reference, which holds because
    // expectFailures runs them before it returns.
    std::function<void()> read;
    JSONDecodingError::Kind kind;
    std::string description;
};

void expectFailures(const std::vector<FailureCase>& cases) {
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto error = test::expectThrows<JSONDecodingError>(c.read);
        if (!error) continue;
        EXPECT_EQ(error->kind(), c.kind);
        EXPECT_EQ(error->description(), c.description);
        // what() and description() must carry the same text, so code that catches a plain
        // std::exception sees the full message.
        EXPECT_STREQ(error->what(), c.description.c_str());
    }
}

// Reads with two known tags and drops the result, which keeps the rows below down to their JSON.
void readTagged(const char* json) {
    JSONCoding::readTaggedVariant(JSONCoding::read(json), {"lowBattery", "heat"}, JSONDateForm::secondsSince2001);
}

TEST(JSONCodingTest, TaggedVariantFailures) {
    using Kind = JSONDecodingError::Kind;
    // These rows compare with the library's own constant, so rewording it does not break them.
    // Exactly one known tag is required: none, as in {"cold":{}}, and two give the same error.
    const std::string invalidKeys(JSONCoding::invalidNumberOfKeys);
    expectFailures({
        {"no member", [] { readTagged("{}"); }, Kind::typeMismatch, invalidKeys},
        {"only unknown members", [] { readTagged(R"({"cold":{}})"); }, Kind::typeMismatch, invalidKeys},
        {"two known cases", [] { readTagged(R"({"heat":{},"lowBattery":{"percent":5}})"); }, Kind::typeMismatch,
         invalidKeys},
        {"not an object", [] { readTagged(R"("heat")"); }, Kind::typeMismatch,
         "Expected to decode an object but found a string instead."},
        {"payload not an object", [] { readTagged(R"({"heat":true})"); }, Kind::typeMismatch,
         "Expected to decode an object but found a Boolean instead."},
        {"payload lacks its member",
         [] {
             // An empty object is a valid payload, so readTaggedVariant succeeds here. The error
             // comes from the integer call on the payload, which finds no "_0".
             JSONCoding::readTaggedVariant(JSONCoding::read(R"({"minutes":{}})"), {"minutes"},
                                           JSONDateForm::secondsSince2001)
                 .payload.integer(JSONCoding::unlabelledKey);
         },
         Kind::keyNotFound, "No value associated with key \"_0\"."},
    });
}

TEST(JSONCodingTest, ValueReadersCheckTypeAndRange) {
    using Kind = JSONDecodingError::Kind;
    // Makes a number straight from its text. The text is kept as given, which is why the errors
    // below can quote <90.5> or <1e19> unchanged.
    const auto number = [](const char* text) { return OrderedJSON::number(text); };
    // What counts for an integer is the value, not the spelling: 90.0 and 1e2 are whole and
    // accepted, while 90.5 is refused below.
    EXPECT_EQ(JSONCoding::readInteger(number("90")), 90);
    EXPECT_EQ(JSONCoding::readInteger(number("90.0")), 90);
    EXPECT_EQ(JSONCoding::readInteger(number("1e2")), 100);
    EXPECT_EQ(JSONCoding::readInteger(number("-9223372036854775808")), -9223372036854775807LL - 1);
    EXPECT_EQ(JSONCoding::readNumber(number("-12.5e-1")), -1.25);
    EXPECT_EQ(JSONCoding::readNumber(number("7")), 7.0);
    EXPECT_EQ(JSONCoding::readBool(OrderedJSON::boolean(false)), false);
    EXPECT_EQ(JSONCoding::readString(OrderedJSON::string("a/b")), "a/b");
    EXPECT_EQ(JSONCoding::readArray(JSONCoding::read("[1,2]")).size(), 2u);
    // Three kinds of failure are kept apart: a value of the wrong type is a typeMismatch, null is
    // a valueNotFound, and a number that does not fit is dataCorrupted. The row with
    // 9.223372036854775808e18 is exactly 2 to the 63rd, one past the largest integer. That largest
    // integer rounds up to the same double, so a range check done with <= on doubles would let the
    // row through.
    expectFailures({
        {"fraction for an integer", [&] { JSONCoding::readInteger(number("90.5")); }, Kind::dataCorrupted,
         "Parsed JSON number <90.5> does not fit in Int."},
        {"integer past the range", [&] { JSONCoding::readInteger(number("9223372036854775808")); }, Kind::dataCorrupted,
         "Parsed JSON number <9223372036854775808> does not fit in Int."},
        {"exponent past the range", [&] { JSONCoding::readInteger(number("1e19")); }, Kind::dataCorrupted,
         "Parsed JSON number <1e19> does not fit in Int."},
        {"exponent form of the first number past the range",
         [&] { JSONCoding::readInteger(number("9.223372036854775808e18")); }, Kind::dataCorrupted,
         "Parsed JSON number <9.223372036854775808e18> does not fit in Int."},
        {"double past the range", [&] { JSONCoding::readNumber(number("1e999")); }, Kind::dataCorrupted,
         "Parsed JSON number <1e999> does not fit in Double."},
        {"number as a truth value", [&] { JSONCoding::readBool(number("1")); }, Kind::typeMismatch,
         "Expected to decode a Boolean but found a number instead."},
        {"string holding a number", [] { JSONCoding::readInteger(OrderedJSON::string("10")); }, Kind::typeMismatch,
         "Expected to decode an integer but found a string instead."},
        {"null for a string", [] { JSONCoding::readString(OrderedJSON::null()); }, Kind::valueNotFound,
         "Expected a string but found null instead."},
        {"object for an array", [] { JSONCoding::readArray(OrderedJSON::object()); }, Kind::typeMismatch,
         "Expected to decode an array but found an object instead."},
        {"string for a number date",
         [] { JSONCoding::readDate(OrderedJSON::string("1"), JSONDateForm::secondsSince2001); }, Kind::typeMismatch,
         "Expected to decode a number but found a string instead."},
        {"document that is not JSON", [] { JSONCoding::read("{\"a\":"); }, Kind::dataCorrupted,
         "The given data was not valid JSON."},
    });
}

TEST(JSONCodingTest, ObjectReaderTellsMissingNullAndPresentApart) {
    using Kind = JSONDecodingError::Kind;
    // Eight members, with "id" given twice and "n" set to null, so that the three states and the
    // duplicate rule can be checked on one object.
    const OrderedJSON json = JSONCoding::read(
        R"({"id":"manual","n":null,"start":740050860,"flag":true,"count":2,"f":1.5,"inner":{"at":"2024-06-14T09:41:00Z"},"id":"second"})");
    const JSONObjectReader reader(json, JSONDateForm::secondsSince2001);
    EXPECT_EQ(reader.string("id"), "manual");  // the first of duplicated keys
    EXPECT_EQ(reader.date("start"), kCodingDate);
    EXPECT_TRUE(reader.boolean("flag"));
    EXPECT_EQ(reader.integer("count"), 2);
    EXPECT_EQ(reader.number("f"), 1.5);
    // A reader built by hand takes its own date form, so the ISO text inside "inner" can be read
    // although the outer reader expects numbers.
    EXPECT_EQ(JSONObjectReader(reader.value("inner"), JSONDateForm::iso8601).date("at"), kCodingDate);

    // The IfPresent calls treat a missing key and a null alike. To tell them apart, use contains,
    // which is true for "n", or value, which hands the null back without an error.
    EXPECT_EQ(reader.stringIfPresent("missing"), std::nullopt);
    EXPECT_EQ(reader.stringIfPresent("n"), std::nullopt);
    EXPECT_EQ(reader.valueIfPresent("n"), nullptr);
    EXPECT_TRUE(reader.contains("n"));
    EXPECT_TRUE(reader.value("n").isNull());
    EXPECT_EQ(reader.integerIfPresent("count"), 2);
    EXPECT_EQ(reader.booleanIfPresent("flag"), true);
    EXPECT_EQ(reader.numberIfPresent("f"), 1.5);
    EXPECT_EQ(reader.dateIfPresent("start"), kCodingDate);
    // The duplicate "id" is still among the members, even though lookups by key stop at the first
    // one.
    EXPECT_EQ(reader.members().size(), 8u);

    // A required read separates missing (keyNotFound) from null (valueNotFound), and an IfPresent
    // read still throws when the value has the wrong type. object("inner") passes on the outer
    // reader's date form, so the ISO text there is refused where a number is expected.
    expectFailures({
        {"missing key", [&] { reader.integer("missing"); }, Kind::keyNotFound,
         "No value associated with key \"missing\"."},
        {"null for a required value", [&] { reader.boolean("n"); }, Kind::valueNotFound,
         "Expected a Boolean but found null instead."},
        {"present but of another type", [&] { reader.stringIfPresent("count"); }, Kind::typeMismatch,
         "Expected to decode a string but found a number instead."},
        {"nested object read in the reader's date form", [&] { reader.object("inner").date("at"); }, Kind::typeMismatch,
         "Expected to decode a number but found a string instead."},
        {"reader on an array", [] { (void)JSONObjectReader(OrderedJSON::array(), JSONDateForm::iso8601); },
         Kind::typeMismatch, "Expected to decode an object but found an array instead."},
        {"reader on null", [] { (void)JSONObjectReader(OrderedJSON::null(), JSONDateForm::iso8601); },
         Kind::valueNotFound, "Expected an object but found null instead."},
    });
}

TEST(JSONCodingTest, ObjectReaderReadsATextEnumerationByItsExactRawText) {
    using Kind = JSONDecodingError::Kind;
    const OrderedJSON json = JSONCoding::read(R"({"kind":"rule","capital":"Rule","count":2})");
    const JSONObjectReader reader(json, JSONDateForm::secondsSince2001);
    // The second argument is the type name that appears in the error text, as the "capital" row
    // below shows.
    EXPECT_EQ(reader.enumeration<HolderKind>("kind", "HolderKind"), HolderKind::rule);
    expectFailures({
        {"another spelling of a case", [&] { reader.enumeration<HolderKind>("capital", "HolderKind"); },
         Kind::dataCorrupted, "Cannot initialize HolderKind from invalid String value Rule"},
        {"not a string", [&] { reader.enumeration<HolderKind>("count", "HolderKind"); }, Kind::typeMismatch,
         "Expected to decode a string but found a number instead."},
        {"missing key", [&] { reader.enumeration<HolderKind>("missing", "HolderKind"); }, Kind::keyNotFound,
         "No value associated with key \"missing\"."},
    });
}

TEST(JSONCodingTest, ObjectReaderReadsAUUIDInEitherCase) {
    using Kind = JSONDecodingError::Kind;
    // The pieces are joined into one JSON document before parsing. The three texts carry the same
    // digits, so only letter case and braces differ.
    const OrderedJSON json = JSONCoding::read(R"({"upper":"6F1A2C3E-0B4D-4E5F-8A9B-0C1D2E3F4A5B",)"
                                              R"("lower":"6f1a2c3e-0b4d-4e5f-8a9b-0c1d2e3f4a5b",)"
                                              R"("braced":"{6F1A2C3E-0B4D-4E5F-8A9B-0C1D2E3F4A5B}","number":1})");
    const JSONObjectReader reader(json, JSONDateForm::secondsSince2001);
    // Text comes out in upper case, and a lower-case input gives an equal value. Both are compared
    // as parsed values, not as strings.
    EXPECT_EQ(reader.uuid("upper").uuidString(), "6F1A2C3E-0B4D-4E5F-8A9B-0C1D2E3F4A5B");
    EXPECT_EQ(reader.uuid("lower"), reader.uuid("upper"));
    expectFailures({
        {"not the hyphenated form", [&] { reader.uuid("braced"); }, Kind::dataCorrupted,
         "Attempted to decode UUID from invalid UUID string."},
        {"not a string", [&] { reader.uuid("number"); }, Kind::typeMismatch,
         "Expected to decode a string but found a number instead."},
    });
}

TEST(JSONCodingTest, AbsentValuesAreLeftOutNeverNull) {
    // Only nullopt leaves a member out. Zero, the empty string and an empty array are real values
    // and are written, so a check by truthiness or emptiness in the writer would lose them.
    const OrderedJSON json = JSONObjectWriter(JSONDateForm::iso8601)
                                 .string("id", "manual")
                                 .dateIfPresent("expiry", std::nullopt)
                                 .stringIfPresent("name", std::nullopt)
                                 .integerIfPresent("count", std::nullopt)
                                 .valueIfPresent("duration", std::nullopt)
                                 .dateIfPresent("start", kCodingDate)
                                 .integerIfPresent("n", 0)
                                 .stringIfPresent("s", "")
                                 .valueIfPresent("v", OrderedJSON::array())
                                 .json();
    EXPECT_EQ(JSONCoding::write(json), R"({"id":"manual","start":"2024-06-14T09:41:00Z","n":0,"s":"","v":[]})");
}

TEST(JSONCodingTest, WriterReplacesAKeySetTwiceInPlace) {
    // The second "a" takes over the place of the first and may change its type: 1 becomes false,
    // and "a" still stands before "b". Appending instead would leave two members with one key.
    const OrderedJSON json =
        JSONObjectWriter(JSONDateForm::secondsSince2001).integer("a", 1).integer("b", 2).boolean("a", false).json();
    EXPECT_EQ(JSONCoding::write(json), R"({"a":false,"b":2})");
}

}  // namespace
