/*
 * Checks HotKeySpec, a key code paired with modifiers: which keys have names, which specs are
 * valid, how they are shown and stored, and which clash with known shortcuts. The name table ties
 * these together, since a valid spec needs a named key as well as control, option or command.
 * Stored text puts the modifiers before the key code, both in decimal, while the constructor takes
 * the key code first.
 */
#include "BeamwispKit/HotKeys/HotKeySpec.hpp"

#include "HotKeyTestSupport.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

using namespace beamwisp;
using beamwisp::test::kCommand;
using beamwisp::test::kControl;
using beamwisp::test::kOption;
using beamwisp::test::kShift;

TEST(HotKeySpecTest, KeyNamesCoverExactlyTheBindableKeys) {
    // Letters, digits, F1 to F12, Space, the arrows, return, tab, delete and the punctuation keys
    // of the US layout, each named once.
    std::set<std::string> expected;
    for (char letter = 'A'; letter <= 'Z'; ++letter) expected.insert(std::string(1, letter));
    for (char digit = '0'; digit <= '9'; ++digit) expected.insert(std::string(1, digit));
    for (int number = 1; number <= 12; ++number) expected.insert("F" + std::to_string(number));
    for (const char* name : {"Space", "\u2190", "\u2192", "\u2193", "\u2191", "\u21A9", "\u21E5", "\u232B", "-", "=",
                             "[", "]", ";", "'", ",", ".", "/", "\\", "`"}) {
        expected.insert(name);
    }
    // The set would hide a name listed twice above, so the total is checked: 26 letters, 10
    // digits, 12 function keys and 19 others.
    ASSERT_EQ(expected.size(), 67u);

    const auto& names = HotKeySpec::keyNames();
    std::set<std::string> shown;
    for (const auto& [code, name] : names) shown.insert(name);
    EXPECT_EQ(shown, expected);
    // The set drops repeated names, so a name given to two codes would leave it smaller than the
    // table.
    EXPECT_EQ(names.size(), shown.size()) << "two key codes share a name";
}

TEST(HotKeySpecTest, KeyCodesOfTheUSLayout) {
    // A wrong code binds another key than the one shown. These are the codes the known conflicts
    // and the suggested shortcut rely on, and the corners of the table.
    const std::pair<std::uint16_t, const char*> anchors[] = {
        {0, "A"},  {12, "Q"},     {35, "P"},   {20, "3"},    {21, "4"},       {23, "5"},
        {29, "0"}, {49, "Space"}, {122, "F1"}, {111, "F12"}, {123, "\u2190"}, {126, "\u2191"},
    };
    const auto& names = HotKeySpec::keyNames();
    for (const auto& [code, name] : anchors) {
        SCOPED_TRACE(code);
        // Stops before the lookup below is tried with a code that is not in the table.
        ASSERT_TRUE(names.contains(code));
        EXPECT_EQ(names.at(code), name);
    }
    // Escape, forward delete, a keypad key and F13 cannot be bound.
    for (const std::uint16_t code : {53, 117, 82, 105}) EXPECT_FALSE(names.contains(code)) << code;
}

struct SpecCase {
    const char* name;
    HotKeySpec spec;
    bool valid;
    const char* display;
    const char* stored;
};
// The stored modifiers are the sum of their bits: shift and command give 4 + 8 = 12. Invalid specs
// still have a display and a stored form, with a question mark in place of an unnamed key.
const SpecCase kSpecs[] = {
    {"suggested toggle", {0, kControl | kOption | kCommand}, true, "\u2303\u2325\u2318A", "11:0"},
    {"control command P", {35, kControl | kCommand}, true, "\u2303\u2318P", "9:35"},
    {"shift command 3", {20, kShift | kCommand}, true, "\u21E7\u23183", "12:20"},
    {"option alone is enough", {49, kOption}, true, "\u2325Space", "2:49"},
    {"shift alone is not enough", {0, kShift}, false, "\u21E7A", "4:0"},
    {"no modifier", {0, {}}, false, "A", "0:0"},
    {"key without a name", {53, kControl | kOption}, false, "\u2303\u2325?", "3:53"},
};

TEST(HotKeySpecTest, ValidityDisplayAndStoredString) {
    for (const auto& c : kSpecs) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.spec.isValid(), c.valid);
        EXPECT_EQ(c.spec.display(), c.display);
        EXPECT_EQ(c.spec.storedString(), c.stored);
    }
}

TEST(HotKeySpecTest, SuggestedToggle) {
    EXPECT_EQ(HotKeySpec::suggestedToggle.display(), "\u2303\u2325\u2318A");
    EXPECT_EQ(HotKeySpec::suggestedToggle.storedString(), "11:0");
}

// An absent spec means that the text must be refused.
struct SpecParseCase {
    const char* name;
    const char* text;
    std::optional<HotKeySpec> spec;
};
// Empty pieces are dropped before counting, so "11::0" has two pieces and is read, while "11:0:1"
// has three and is not. The range rows would look valid if cut to size: 267 in 8 bits is 11, and
// 65536 in 16 bits is 0, so both must be refused, not truncated.
const SpecParseCase kParses[] = {
    {"plain", "11:0", HotKeySpec{0, kControl | kOption | kCommand}},
    {"doubled colon is dropped", "11::0", HotKeySpec{0, kControl | kOption | kCommand}},
    {"leading and trailing colons are dropped", ":9:35:", HotKeySpec{35, kControl | kCommand}},
    {"explicit plus sign", "+9:+35", HotKeySpec{35, kControl | kCommand}},
    {"one piece", "11", std::nullopt},
    {"three pieces", "11:0:1", std::nullopt},
    {"empty", "", std::nullopt},
    {"modifiers beyond 8 bits", "267:0", std::nullopt},
    {"key code beyond 16 bits", "11:65536", std::nullopt},
    {"negative modifiers", "-1:0", std::nullopt},
    {"space inside a piece", "11: 0", std::nullopt},
    {"not a number", "x:0", std::nullopt},
    {"shift alone parses but is not valid", "4:0", std::nullopt},
    {"key code without a name", "9:53", std::nullopt},
};

TEST(HotKeySpecTest, FromStoredString) {
    for (const auto& c : kParses) {
        SCOPED_TRACE(c.name);
        // A text that parses still has to give a valid spec: "4:0" is well formed, but shift alone
        // is refused.
        EXPECT_EQ(HotKeySpec::fromStoredString(c.text), c.spec);
    }
}

TEST(HotKeySpecTest, EveryValidSpecRoundTripsThroughItsStoredString) {
    for (const auto& [code, name] : HotKeySpec::keyNames()) {
        // Covers each combination of the four modifier bits. Values 0 and 4, no modifier and shift
        // alone, make invalid specs.
        for (unsigned raw = 0; raw < 16; ++raw) {
            const HotKeySpec spec{code, HotKeyModifiers{static_cast<std::uint8_t>(raw)}};
            const auto read = HotKeySpec::fromStoredString(spec.storedString());
            // An invalid spec can be written but must not come back, so the expected result is
            // absent for it.
            EXPECT_EQ(read, spec.isValid() ? std::optional(spec) : std::nullopt) << spec.storedString();
        }
    }
}

// An absent conflict means only that none is known for the spec.
struct ConflictCase {
    const char* name;
    HotKeySpec spec;
    std::optional<std::string> conflict;
};
// Modifiers are compared as a whole: command Q is a conflict, but adding option makes it another
// shortcut with none. The message for command alone applies to unnamed keys too, so a spec need
// not be valid to have a conflict.
const ConflictCase kConflicts[] = {
    {"control space", {49, kControl}, "\u2303Space switches input sources."},
    {"control option space is not the input-source key", {49, kControl | kOption}, std::nullopt},
    {"command Q", {12, kCommand}, "\u2318Q is used by most apps."},
    {"command with an unnamed key", {53, kCommand}, "\u2318? is used by most apps."},
    {"option command Q is a superset", {12, kOption | kCommand}, std::nullopt},
    {"control command Q", {12, kControl | kCommand}, "\u2303\u2318Q locks the screen."},
    {"shift command 3", {20, kShift | kCommand}, "\u21E7\u23183 is a system screenshot shortcut."},
    {"shift command 4", {21, kShift | kCommand}, "\u21E7\u23184 is a system screenshot shortcut."},
    {"shift command 5", {23, kShift | kCommand}, "\u21E7\u23185 is a system screenshot shortcut."},
    {"shift command 6", {22, kShift | kCommand}, std::nullopt},
    {"suggested toggle", HotKeySpec::suggestedToggle, std::nullopt},
};

TEST(HotKeySpecTest, KnownConflict) {
    for (const auto& c : kConflicts) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.spec.knownConflict(), c.conflict);
    }
}
