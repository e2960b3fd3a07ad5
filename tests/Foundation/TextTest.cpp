/*
 * Tests the text helpers: splitting into grapheme clusters, clipping, trimming, case mapping,
 * normalization, locale-aware comparison, code point classes, UTF-8 repair and escaping. The
 * larger tests are table-driven: a struct describes a row, a constant array lists the cases, and a
 * loop feeds each row to the functions under test with the row's name as the trace. Expected
 * values are mostly literals, so different Unicode or locale data behind the helpers can change
 * results here. The state that outlives a test is ICU's default locale, which one test changes and
 * puts back.
 */
#include "Foundation/Text.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unicode/uloc.h>

#include <numeric>

using namespace beamwisp;
using ::testing::ElementsAreArray;

namespace {

struct CharactersCase {
    const char* name;
    std::string_view text;
    std::vector<std::string> characters;
};
const CharactersCase kCharacters[] = {
    {"empty", "", {}},
    {"plain ASCII", "abc", {"a", "b", "c"}},
    {"combining acute stays on its base", "cafe\u0301!", {"c", "a", "f", "e\u0301", "!"}},
    {"several combining marks", "q\u0323\u0307x", {"q\u0323\u0307", "x"}},
    {"family joined by ZWJ",
     "\U0001F468\u200D\U0001F469\u200D\U0001F467\u200D\U0001F466a",
     {"\U0001F468\u200D\U0001F469\u200D\U0001F467\u200D\U0001F466", "a"}},
    // Regional indicators pair up from the start: four make two flags, not three.
    {"two flags in a row",
     "\U0001F1E9\U0001F1EA\U0001F1EB\U0001F1F7",
     {"\U0001F1E9\U0001F1EA", "\U0001F1EB\U0001F1F7"}},
    {"skin tone modifier", "\U0001F44D\U0001F3FD\U0001F44D", {"\U0001F44D\U0001F3FD", "\U0001F44D"}},
    {"CR LF is one character", "a\r\nb", {"a", "\r\n", "b"}},
    {"Hangul jamo form one syllable", "\u1100\u1161\u11A8", {"\u1100\u1161\u11A8"}},
};

// Checks the list and the count against the same row, because the two calls have to agree. The
// family joined by ZWJ is seven code points but one entry, so with the "a" after it the count is
// 2.
TEST(TextTest, CharactersAreGraphemeClusters) {
    for (const auto& c : kCharacters) {
        SCOPED_TRACE(c.name);
        EXPECT_THAT(Text::characters(c.text), ElementsAreArray(c.characters));
        EXPECT_EQ(Text::characterCount(c.text), c.characters.size());
    }
}

// The text is three characters in twelve bytes: a thumb with its skin tone (8), e with an acute
// (3) and x (1). A count of 1 therefore cuts after byte 8, not after the first code point. Counts
// past the end are accepted and give the whole text as prefix and nothing as remainder.
TEST(TextTest, PrefixAndDropFirstCutBetweenCharacters) {
    const std::string thumbs = "\U0001F44D\U0001F3FD";
    const std::string text = thumbs + "e\u0301x";
    EXPECT_EQ(Text::prefix(text, 0), "");
    EXPECT_EQ(Text::prefix(text, 1), thumbs);
    EXPECT_EQ(Text::prefix(text, 2), thumbs + "e\u0301");
    EXPECT_EQ(Text::prefix(text, 3), text);
    EXPECT_EQ(Text::prefix(text, 99), text);
    EXPECT_EQ(Text::dropFirst(text, 0), text);
    EXPECT_EQ(Text::dropFirst(text, 1), "e\u0301x");
    EXPECT_EQ(Text::dropFirst(text, 2), "x");
    EXPECT_EQ(Text::dropFirst(text, 99), "");
    EXPECT_EQ(Text::prefix("", 1), "");
    EXPECT_EQ(Text::dropFirst("", 1), "");
}

// The count limits the characters kept, not the length of the result. The text has three
// characters, so 3 or 99 returns it whole, while 2 keeps the thumb and the accented e and appends
// U+2026. Empty text has nothing to cut, so even a count of 0 adds no ellipsis.
TEST(TextTest, ClippedCutsBetweenCharactersAndMarksTheCut) {
    const std::string thumbs = "\U0001F44D\U0001F3FD";
    const std::string text = thumbs + "e\u0301x";
    struct Case {
        const char* name;
        std::string text;
        std::size_t count;
        // An owned string, because some rows are built by concatenation; a view of such a
        // temporary would dangle once the array is initialized.
        std::string clipped;
    };
    const Case cases[] = {
        {"exactly the count stays whole", text, 3, text},
        {"fewer characters stay whole", text, 99, text},
        // The ellipsis comes after the kept characters, so a clipped text is one character longer.
        {"one too many", text, 2, thumbs + "e\u0301\u2026"},
        {"a cluster is never split", text, 1, thumbs + "\u2026"},
        {"nothing kept", text, 0, "\u2026"},
        {"empty text", "", 0, ""},
        {"ill-formed bytes read as U+FFFD", "a\xFF", 5, "a\uFFFD"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Text::clipped(c.text, c.count), c.clipped);
    }
}

// Both calls cut the original text, and upper-casing comes after the cut. Sharp s turns into two
// letters, so cutting after the mapping would keep one S and lose the other.
TEST(TextTest, UpperCasingTheFirstCharacterMayLengthenIt) {
    const std::string_view text = "\u00DFe\u0301";
    EXPECT_EQ(Text::uppercased(Text::prefix(text, 1)) + Text::dropFirst(text, 1), "SSe\u0301");
}

struct ClassCase {
    const char* name;
    char32_t c;
    bool whitespace;
    bool whitespaceOrNewline;
};
// Invisible is not the same as white space: U+200B and U+FEFF set neither flag, though both count
// as hidden in the table for isHidden further down.
const ClassCase kWhitespaceClasses[] = {
    {"space", U' ', true, true},
    {"tab", U'\t', true, true},
    {"no-break space", U'\u00A0', true, true},
    {"ideographic space", U'\u3000', true, true},
    {"em space", U'\u2003', true, true},
    {"line feed", U'\n', false, true},
    {"vertical tab", U'\v', false, true},
    {"form feed", U'\f', false, true},
    {"carriage return", U'\r', false, true},
    {"next line", U'\u0085', false, true},
    {"line separator", U'\u2028', false, true},
    {"paragraph separator", U'\u2029', false, true},
    {"zero width space is a format character", U'\u200B', false, false},
    {"byte order mark", U'\uFEFF', false, false},
    {"file separator is no line break here", U'\u001C', false, false},
    {"letter", U'a', false, false},
};

TEST(TextTest, WhitespaceClasses) {
    for (const auto& c : kWhitespaceClasses) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Text::isWhitespace(c.c), c.whitespace);
        EXPECT_EQ(Text::isWhitespaceOrNewline(c.c), c.whitespaceOrNewline);
    }
}

struct TrimCase {
    const char* name;
    std::string_view text;
    std::string_view whitespaceTrimmed;
    std::string_view allTrimmed;
};
const TrimCase kTrims[] = {
    {"nothing to trim", "a b", "a b", "a b"},
    {"inner white space stays", " \ta \u00A0 b\u3000 ", "a \u00A0 b", "a \u00A0 b"},
    {"line feeds stay in the plain set", "\n a \n", "\n a \n", "a"},
    {"Unicode line breaks", "\u2028a\u0085\r\n", "\u2028a\u0085\r\n", "a"},
    {"line break inside spaces", " \n a", "\n a", "a"},
    {"only white space", " \t\u00A0", "", ""},
    {"empty", "", "", ""},
    // Trimming goes by code point, so a mark after a trimmed space is left behind.
    {"combining mark on a space", " \u0301a", "\u0301a", "\u0301a"},
};

// Each function strips both ends until it meets a code point outside its set. For " \n a" the
// plain one removes the first space and stops at the line feed, so the space behind it stays; the
// other one goes on through the line feed and the second space and leaves "a".
TEST(TextTest, Trimming) {
    for (const auto& c : kTrims) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Text::trimmingWhitespace(c.text), c.whitespaceTrimmed);
        EXPECT_EQ(Text::trimmingWhitespaceAndNewlines(c.text), c.allTrimmed);
    }
}

struct CaseMappingCase {
    const char* name;
    std::string_view text;
    std::string_view lower;
    std::string_view upper;
};
const CaseMappingCase kCaseMappings[] = {
    {"ASCII", "Allow Bluetooth", "allow bluetooth", "ALLOW BLUETOOTH"},
    {"sharp s grows", "Stra\u00DFe", "stra\u00DFe", "STRASSE"},
    {"dotted capital I keeps its dot", "\u0130", "i\u0307", "\u0130"},
    {"plain i is not Turkish", "iI", "ii", "II"},
    {"ligature", "\uFB01", "\uFB01", "FI"},
    {"precomposed and combining", "\u00C9e\u0301", "\u00E9e\u0301", "\u00C9E\u0301"},
    // Each code point maps on its own: no final-sigma context.
    {"Greek sigma", "\u039F\u0394\u039F\u03A3", "\u03BF\u03B4\u03BF\u03C3", "\u039F\u0394\u039F\u03A3"},
    {"empty", "", "", ""},
};

// No locale is passed, so Turkish rules must not apply. U+0130 lowers to two code points, i and
// U+0307, where the Turkish overload gives a plain i.
TEST(TextTest, FullCaseMappingWithoutLocale) {
    for (const auto& c : kCaseMappings) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Text::lowercased(c.text), c.lower);
        EXPECT_EQ(Text::uppercased(c.text), c.upper);
    }
}

// ASCII text takes a shortcut past ICU; a non-ASCII letter beside it forces the full mapping.
TEST(TextTest, ASCIIMapsLikeTheFullMapping) {
    for (int byte = 0; byte < 0x80; ++byte) {
        const std::string text(1, static_cast<char>(byte));
        SCOPED_TRACE(byte);
        EXPECT_EQ(Text::lowercased(text) + "\u00E9", Text::lowercased(text + "\u00C9"));
        EXPECT_EQ(Text::uppercased(text) + "\u00C9", Text::uppercased(text + "\u00E9"));
    }
}

struct TitleCaseCase {
    const char* name;
    std::string_view text;
    std::string_view titled;
};
// Titling raises the first character of a word and leaves the rest alone, hence "USB DRIVE" is not
// lowered to "Usb Drive". A word that starts with a digit or a parenthesis stays as it is, because
// that first character has no upper case.
const TitleCaseCase kTitleCases[] = {
    {"each word", "2 hours", "2 Hours"},
    {"empty", "", ""},
    // Spaces are kept exactly, as the words between them may be empty.
    {"doubled, leading and trailing spaces", " a  b ", " A  B "},
    {"only the first letter of a word", "iPad", "IPad"},
    {"no capital after a hyphen", "on-battery", "On-battery"},
    {"capitals stay", "USB DRIVE", "USB DRIVE"},
    {"accented letter", "éclair", "Éclair"},
    // Only U+0020 separates words: a tab or a narrow no-break space does not.
    {"tab is inside a word", "a	b", "A	b"},
    {"narrow no-break space is inside a word", "until 6:00 pm tomorrow", "Until 6:00 pm Tomorrow"},
    {"sharp s upper-cases to two letters", "ßx", "SSx"},
    {"a combining mark stays with its letter", "été", "Été"},
    {"digits and punctuation stay", "(15) minutes", "(15) Minutes"},
};

TEST(TextTest, TitleCased) {
    for (const auto& c : kTitleCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Text::titleCased(c.text), c.titled);
    }
}

// Labels are title-cased by the root locale's rules, whatever ICU's default locale is.
TEST(TextTest, TitleCasedIgnoresTheDefaultLocale) {
    // Copied into a string before the change, as the pointer ICU returns belongs to ICU.
    const std::string previous = uloc_getDefault();
    UErrorCode status = U_ZERO_ERROR;
    uloc_setDefault("tr_TR", &status);
    ASSERT_TRUE(U_SUCCESS(status));
    // By Turkish rules the leading i would become U+0130, so a mapping that consulted the default
    // locale would fail the comparison below.
    const std::string titled = Text::titleCased("in an hour");
    // The default locale belongs to the whole process, so it is put back for the tests that run
    // later.
    uloc_setDefault(previous.c_str(), &status);
    EXPECT_EQ(titled, "In An Hour");
}

// Turkish pairs i with U+0130 and U+0131 with I, so the same letters map differently from the
// overload without a locale. The en_US and de_DE rows show the common rules for i and sharp s.
TEST(TextTest, CaseMappingInALocale) {
    const Locale turkish("tr");
    EXPECT_EQ(Text::uppercased("i", turkish), "\u0130");
    EXPECT_EQ(Text::lowercased("I", turkish), "\u0131");
    EXPECT_EQ(Text::lowercased("\u0130", turkish), "i");
    EXPECT_EQ(Text::uppercased("i", Locale("en_US")), "I");
    EXPECT_EQ(Text::uppercased("stra\u00DFe", Locale("de_DE")), "STRASSE");
    // Localized mapping sees the word: a final capital sigma becomes the final form.
    EXPECT_EQ(Text::lowercased("\u039F\u0394\u039F\u03A3", Locale("en_US")), "\u03BF\u03B4\u03BF\u03C2");
}

TEST(TextTest, NFCComposes) {
    EXPECT_EQ(Text::nfc("e\u0301"), "\u00E9");
    EXPECT_EQ(Text::nfc("\u212B"), "\u00C5");  // the Angstrom sign is a singleton decomposition
    EXPECT_EQ(Text::nfc("q\u0307\u0323"), "q\u0323\u0307");
    EXPECT_EQ(Text::nfc("\uFB01"), "\uFB01");  // compatibility forms are left alone
}

struct EqualityCase {
    const char* name;
    std::string_view a;
    std::string_view b;
    bool equal;
};
const EqualityCase kEqualities[] = {
    {"precomposed and decomposed", "Caf\u00E9", "Cafe\u0301", true},
    {"marks in either order", "q\u0307\u0323", "q\u0323\u0307", true},
    {"Angstrom sign and A with ring", "\u212B", "\u00C5", true},
    {"accent matters", "Caf\u00E9", "Cafe", false},
    {"compatibility is not canonical", "\uFB01", "fi", false},
    {"case matters", "a", "A", false},
};

// Each pair runs in both directions, since equality has to be symmetric. The pairs expected to be
// equal are different byte sequences, so a plain byte comparison would fail them.
TEST(TextTest, CanonicalEquality) {
    for (const auto& c : kEqualities) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Text::canonicallyEqual(c.a, c.b), c.equal);
        EXPECT_EQ(Text::canonicallyEqual(c.b, c.a), c.equal);
    }
}

struct CompareCase {
    const char* name;
    std::string_view a;
    std::string_view b;
    const char* locale;
    std::weak_ordering order;
};
const CompareCase kCompares[] = {
    {"case ignored", "USB Drive", "usb drive", "en_US", std::weak_ordering::equivalent},
    {"identical", "Disk", "Disk", "en_US", std::weak_ordering::equivalent},
    {"canonical forms are equal", "Caf\u00E9", "CAFE\u0301", "en_US", std::weak_ordering::equivalent},
    {"accents still count", "r\u00E9sum\u00E9", "resume", "en_US", std::weak_ordering::greater},
    {"alphabetical, not by code unit", "apple", "Banana", "en_US", std::weak_ordering::less},
    {"o umlaut before z in German", "\u00F6l", "zebra", "de_DE", std::weak_ordering::less},
    {"o umlaut after z in Swedish", "\u00F6l", "zebra", "sv_SE", std::weak_ordering::greater},
    {"different text", "Backup", "Backups", "en_US", std::weak_ordering::less},
};

TEST(TextTest, LocalizedCaseInsensitiveCompare) {
    for (const auto& c : kCompares) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Text::localizedCaseInsensitiveCompare(c.a, c.b, Locale(c.locale)), c.order);
        // Comparing an ordering with 0 on the left reverses it: 0 <=> less is greater, and
        // equivalent stays equivalent. This gives the expected result for swapped arguments
        // without another column.
        EXPECT_EQ(Text::localizedCaseInsensitiveCompare(c.b, c.a, Locale(c.locale)), 0 <=> c.order);
    }
}

// Letter and number are not exclusive, as the Han numeral shows. In these rows a value is present
// exactly where number is set; it is optional so that having no value cannot be mistaken for zero.
struct UnicodeClassCase {
    const char* name;
    char32_t c;
    bool letter;
    bool number;
    std::optional<double> value;
};
const UnicodeClassCase kUnicodeClasses[] = {
    {"ASCII letter", U'a', true, false, std::nullopt},
    {"sharp s", U'\u00DF', true, false, std::nullopt},
    {"title-case digraph", U'\u01C5', true, false, std::nullopt},
    {"modifier letter", U'\u02B0', true, false, std::nullopt},
    {"CJK ideograph", U'\u4E2D', true, false, std::nullopt},
    {"ASCII digit", U'7', false, true, 7},
    {"Arabic-Indic three", U'\u0663', false, true, 3},
    {"Devanagari nine", U'\u096F', false, true, 9},
    {"one half", U'\u00BD', false, true, 0.5},
    {"superscript two", U'\u00B2', false, true, 2},
    {"Roman numeral twelve", U'\u216B', false, true, 12},
    {"Tamil ten", U'\u0BF0', false, true, 10},
    // Han numerals are letters (Lo) with a numeric type.
    {"Han one", U'\u4E00', true, true, 1},
    {"combining acute", U'\u0301', false, false, std::nullopt},
    {"full stop", U'.', false, false, std::nullopt},
    {"space", U' ', false, false, std::nullopt},
    {"beyond Unicode", char32_t{0x110000}, false, false, std::nullopt},
};

// The last row passes 0x110000, one past the end of Unicode, and expects false twice and no value,
// so out-of-range input has to be tolerated.
TEST(TextTest, LettersNumbersAndNumericValues) {
    for (const auto& c : kUnicodeClasses) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Text::isLetter(c.c), c.letter);
        EXPECT_EQ(Text::isNumber(c.c), c.number);
        EXPECT_EQ(Text::numericValue(c.c), c.value);
    }
}

TEST(TextTest, CharacterClassesGoByTheFirstCodePoint) {
    EXPECT_TRUE(Text::isLetter("e\u0301"));
    EXPECT_TRUE(Text::isNumber("3\u20E3"));  // keycap three
    EXPECT_FALSE(Text::isLetter("\u0301e"));
    EXPECT_FALSE(Text::isLetter(""));
    EXPECT_FALSE(Text::isNumber(""));
    EXPECT_FALSE(Text::isNumber("\xD9"));  // a cut-off sequence reads as U+FFFD
}

struct CharacterValueCase {
    const char* name;
    std::string_view character;
    std::optional<double> value;
};
const CharacterValueCase kCharacterValues[] = {
    {"digit", "5", 5},
    {"Arabic-Indic three", "\u0663", 3},
    {"vulgar fraction", "\u00BD", 0.5},
    {"two digits", "12", std::nullopt},
    {"keycap is two code points", "3\u20E3", std::nullopt},
    {"empty", "", std::nullopt},
    {"letter", "x", std::nullopt},
    {"cut-off sequence", "\xD9", std::nullopt},
};

TEST(TextTest, NumericValueOfACharacter) {
    for (const auto& c : kCharacterValues) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Text::numericValue(c.character), c.value);
    }
}

struct InvalidCase {
    const char* name;
    // A literal has to be split where a letter from A to F follows a hexadecimal escape, as in the
    // cut-off three-byte row: the escape would otherwise take the A as another digit.
    std::string_view bytes;
    std::u32string_view codePoints;
};
// One U+FFFD per maximal ill-formed subsequence, as Unicode recommends.
const InvalidCase kInvalid[] = {
    {"lone continuation byte", "a\x80z", U"a\uFFFDz"},
    {"cut-off three-byte sequence",
     "\xE2\x82"
     "A",
     U"\uFFFDA"},
    {"overlong slash", "\xC0\xAF", U"\uFFFD\uFFFD"},
    {"encoded surrogate", "\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},
    {"beyond U+10FFFF", "\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},
    {"cut off at the end", "ok\xF0\x9F\x98", U"ok\uFFFD"},
    {"invalid byte", "\xFF", U"\uFFFD"},
};

// An ill-formed subsequence ends where the next byte can no longer continue it. "\xE2\x82" is a
// proper start of a three-byte form, so both bytes share one U+FFFD; in "\xED\xA0\x80" the second
// byte already rules out a valid form, so each of the three bytes gets its own.
TEST(TextTest, InvalidUTF8ReadsAsReplacementCharacters) {
    for (const auto& c : kInvalid) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Text::codePoints(c.bytes), c.codePoints);
        // The reference text is encoded from the row's code points and not from the malformed
        // bytes, so it does not depend on the decoding under test.
        const std::string repaired = Text::utf8(c.codePoints);
        // Every operation reads the bytes the same way and returns well-formed text.
        EXPECT_EQ(Text::nfc(c.bytes), repaired);
        EXPECT_EQ(Text::lowercased(c.bytes), Text::lowercased(repaired));
        // No row begins or ends with white space, so trimming changes nothing beyond the repair.
        EXPECT_EQ(Text::trimmingWhitespace(c.bytes), repaired);
        EXPECT_EQ(Text::prefix(c.bytes, 99), repaired);
        EXPECT_EQ(Text::characterCount(c.bytes), Text::characterCount(repaired));
        const auto characters = Text::characters(c.bytes);
        // Joining the pieces has to give the complete text, which shows that splitting neither
        // drops nor repeats anything.
        EXPECT_EQ(std::accumulate(characters.begin(), characters.end(), std::string()), repaired);
        EXPECT_EQ(Text::localizedCaseInsensitiveCompare(c.bytes, repaired, Locale("en_US")),
                  std::weak_ordering::equivalent);
    }
}

// The mixed text has one code point for each encoded length from one byte to four, and must
// survive the round trip. Surrogates and values above 0x10FFFF have no UTF-8 form, so U+FFFD is
// written in their place.
TEST(TextTest, UTF8Encoding) {
    const std::u32string_view mixed = U"a\u00E9\u20AC\U0001F600";
    EXPECT_EQ(Text::utf8(mixed), "a\u00E9\u20AC\U0001F600");
    EXPECT_EQ(Text::codePoints(Text::utf8(mixed)), mixed);
    EXPECT_EQ(Text::utf8(U'\u00E9'), "\u00E9");
    EXPECT_EQ(Text::utf8(char32_t{0xD800}), "\uFFFD");
    EXPECT_EQ(Text::utf8(char32_t{0x110000}), "\uFFFD");
    // Built with an explicit length: a plain string literal would be read up to its first null and
    // compare as empty text.
    EXPECT_EQ(Text::utf8(U'\0'), std::string(1, '\0'));
}

struct HiddenCase {
    const char* name;
    char32_t c;
    bool control;
    // Set in each row where control is set, as hidden is the wider class.
    bool hidden;
};
const HiddenCase kHidden[] = {
    {"escape", U'\u001B', true, true},
    {"line feed", U'\n', true, true},
    {"delete", U'\u007F', true, true},
    {"next line, a C1 control", U'\u0085', true, true},
    {"the space", U' ', false, false},
    {"letter", U'a', false, false},
    {"accented letter", U'\u00E9', false, false},
    {"Hebrew letter", U'\u05E9', false, false},
    {"combining acute, drawn on its letter", U'\u0301', false, false},
    {"Hangul initial kiyeok", U'\u1100', false, false},
    {"braille dot 1", U'\u2801', false, false},
    {"emoji", U'\U0001F600', false, false},
    // Separators other than the space.
    {"no-break space", U'\u00A0', false, true},
    {"en quad", U'\u2000', false, true},
    {"hair space", U'\u200A', false, true},
    {"narrow no-break space", U'\u202F', false, true},
    {"medium mathematical space", U'\u205F', false, true},
    {"ideographic space", U'\u3000', false, true},
    {"line separator", U'\u2028', false, true},
    // Format characters.
    {"soft hyphen", U'\u00AD', false, true},
    {"Arabic number sign", U'\u0600', false, true},
    {"Arabic number mark above", U'\u0605', false, true},
    {"zero width space", U'\u200B', false, true},
    {"right-to-left override", U'\u202E', false, true},
    {"byte order mark", U'\uFEFF', false, true},
    {"language tag", U'\U000E0001', false, true},
    // Default-ignorable code points of other categories.
    {"combining grapheme joiner", U'\u034F', false, true},
    {"Hangul choseong filler", U'\u115F', false, true},
    {"Hangul jungseong filler", U'\u1160', false, true},
    {"Khmer inherent vowel", U'\u17B4', false, true},
    {"Mongolian variation selector", U'\u180B', false, true},
    {"inhibit symmetric swapping", U'\u206A', false, true},
    {"Hangul filler", U'\u3164', false, true},
    {"variation selector 16", U'\uFE0F', false, true},
    {"halfwidth Hangul filler", U'\uFFA0', false, true},
    {"unassigned default-ignorable", U'\uFFF0', false, true},
    {"last variation selector supplement", U'\U000E01EF', false, true},
    {"unassigned tag-plane code point", U'\U000E0FFF', false, true},
    // Nothing to see for other reasons.
    {"braille pattern blank", U'\u2800', false, true},
    {"object replacement character", U'\uFFFC', false, true},
    {"private use", U'\uE000', false, true},
    {"supplementary private use", U'\U000F0000', false, true},
    {"unassigned", U'\u0378', false, true},
    {"noncharacter", U'\uFFFF', false, true},
};

// The general category alone does not decide. U+3164 is a letter and U+2800 a symbol by category,
// yet both are blank and so hidden, while the combining acute is drawn on its letter and is not.
TEST(TextTest, ControlsAndHiddenCodePoints) {
    for (const auto& c : kHidden) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Text::isControl(c.c), c.control);
        EXPECT_EQ(Text::isHidden(c.c), c.hidden);
    }
}

struct EscapeCase {
    const char* name;
    std::string_view text;
    std::string_view controlsEscaped;
    std::string_view hiddenEscaped;
};
const EscapeCase kEscapes[] = {
    {"plain text", "echo hello", "echo hello", "echo hello"},
    {"non-ASCII text stays", "\u00E9t\u00E9 \u05E9\u05DC\u05D5\u05DD \U0001F600",
     "\u00E9t\u00E9 \u05E9\u05DC\u05D5\u05DD \U0001F600", "\u00E9t\u00E9 \u05E9\u05DC\u05D5\u05DD \U0001F600"},
    {"line breaks, tabs and returns", "a\nb\tc\rd", "a\\nb\\tc\\rd", "a\\nb\\tc\\rd"},
    {"a terminal title, clear and colour", "\x1B]0;OWNED\x1B\\\x1B[2J\x1B[31mred",
     "\\u{1B}]0;OWNED\\u{1B}\\\\u{1B}[2J\\u{1B}[31mred", "\\u{1B}]0;OWNED\\u{1B}\\\\u{1B}[2J\\u{1B}[31mred"},
    {"delete and a C1 control sequence introducer", "a\x7F\u009B2J", "a\\u{7F}\\u{9B}2J", "a\\u{7F}\\u{9B}2J"},
    {"the null character", std::string_view("a\0b", 3), "a\\u{00}b", "a\\u{00}b"},
    {"blank padding", "a\u00A0\u2800\u3164b", "a\u00A0\u2800\u3164b", "a\\u{A0}\\u{2800}\\u{3164}b"},
    {"a tag-plane code point takes five digits", "\U000E0041", "\U000E0041", "\\u{E0041}"},
    {"invalid UTF-8 reads as a replacement character", "a\xFF\x9B", "a\uFFFD\uFFFD", "a\uFFFD\uFFFD"},
};

TEST(TextTest, EscapingWritesOutWhatWouldNotShow) {
    for (const auto& c : kEscapes) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Text::escapingControls(c.text), c.controlsEscaped);
        EXPECT_EQ(Text::escaping(c.text, Text::isHidden), c.hiddenEscaped);
        // The escapes are printable ASCII: escaping again changes nothing.
        EXPECT_EQ(Text::escapingControls(c.controlsEscaped), c.controlsEscaped);
        EXPECT_EQ(Text::escaping(c.hiddenEscaped, Text::isHidden), c.hiddenEscaped);
    }
}

}  // namespace
