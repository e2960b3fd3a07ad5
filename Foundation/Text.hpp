#pragma once

#include "Foundation/Locale.hpp"

#include <compare>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Unicode text rules over ICU. Text is UTF-8 throughout; invalid UTF-8 is read as U+FFFD (one per
// maximal ill-formed subsequence), so every text returned here is well-formed.
// A "character" is an extended grapheme cluster, as users see it.
namespace beamwisp::Text {

// Texts longer than INT32_MAX bytes are refused with std::length_error (ICU's index limit).
std::u32string codePoints(std::string_view utf8);
// Surrogates and values above U+10FFFF are written as U+FFFD.
std::string utf8(std::u32string_view codePoints);
std::string utf8(char32_t codePoint);

std::size_t characterCount(std::string_view text);
std::vector<std::string> characters(std::string_view text);
// The first `count` characters (all of them when there are fewer).
std::string prefix(std::string_view text, std::size_t count);
// The text without its first `count` characters (empty when there are fewer).
std::string dropFirst(std::string_view text, std::size_t count);
// The text when it has at most `count` characters, else its first `count` characters followed by
// "…" (U+2026), which is not counted.
std::string clipped(std::string_view text, std::size_t count);

// The line breaks LF, VT, FF, CR, U+0085, U+2028 and U+2029.
bool isLineBreak(char32_t c);
// White space: tab and the Unicode space separators (Zs), not line breaks.
bool isWhitespace(char32_t c);
// White space plus the line breaks U+000A...U+000D, U+0085, U+2028 and U+2029.
bool isWhitespaceOrNewline(char32_t c);
std::string trimmingWhitespace(std::string_view text);
std::string trimmingWhitespaceAndNewlines(std::string_view text);

// Control characters (general category Cc): U+0000...U+001F and U+007F...U+009F.
bool isControl(char32_t c);
// Code points a reader cannot see, or that change how the text around them reads: controls, format
// characters (bidirectional marks and overrides, zero-width characters, tags), separators other
// than the space (U+00A0, U+3000, the line and paragraph separators), default-ignorable code points
// (variation selectors, Hangul fillers), private-use, unassigned and surrogate code points, and
// the few graphic characters that draw nothing (U+2800 BRAILLE PATTERN BLANK, U+FFFC OBJECT
// REPLACEMENT CHARACTER).
bool isHidden(char32_t c);
// The text with every code point for which `escapes` holds written out where a reader sees it:
// tab, line feed and carriage return as "\t", "\n" and "\r", any other as "\u{" with its value
// in at least two upper-case hexadecimal digits and "}" ("\u{1B}", "\u{202E}"). Every other code
// point stays as it is; invalid UTF-8 reads as U+FFFD. The escapes are printable ASCII.
std::string escaping(std::string_view text, bool (*escapes)(char32_t));
// The text as a terminal prints it without acting on any of it: every control character escaped,
// line breaks and tabs included. Text without controls, non-ASCII included, stays as it is.
std::string escapingControls(std::string_view text);

// Full Unicode case mapping ("ß" upper-cases to "SS"). Without a locale, each code point is
// mapped on its own, locale-independently and without context (a final "Σ" lower-cases to "σ").
// With a locale, the locale's rules and context apply (Turkish "i" upper-cases to "İ").
std::string lowercased(std::string_view text);
std::string uppercased(std::string_view text);
std::string lowercased(std::string_view text, const Locale& locale);
std::string uppercased(std::string_view text, const Locale& locale);

// A label in title case: the first character of each word separated by U+0020 (no other white
// space) goes to upper case when it is lower case; nothing else changes, and spaces stay as they
// were ("2 hours" gives "2 Hours", "iPad" gives "IPad", "on-battery" gives "On-battery").
std::string titleCased(std::string_view text);

// Canonical composition (NFC), and equality under canonical equivalence.
std::string nfc(std::string_view text);
bool canonicallyEqual(std::string_view a, std::string_view b);

// Comparison in the locale's collation order that ignores case but not accents.
std::weak_ordering localizedCaseInsensitiveCompare(std::string_view a, std::string_view b, const Locale& locale);
// The order a file browser gives names: as above, with runs of digits compared by their value
// ("9" before "10").
std::weak_ordering localizedStandardCompare(std::string_view a, std::string_view b, const Locale& locale);

// Unicode classes. For a character, its first code point decides (empty: false).
// Letters: general category L (Lu, Ll, Lt, Lm, Lo).
bool isLetter(char32_t c);
bool isLetter(std::string_view character);
// Any code point with a Unicode numeric type (digits, "½", "Ⅻ", Arabic-Indic digits, Han numerals ...).
bool isNumber(char32_t c);
bool isNumber(std::string_view character);
// The Unicode numeric value of a code point ("٣" gives 3, "½" gives 0.5); absent if it has none.
std::optional<double> numericValue(char32_t c);
// The numeric value of a character made of one code point; absent otherwise.
std::optional<double> numericValue(std::string_view character);

}  // namespace beamwisp::Text
