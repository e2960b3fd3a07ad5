/*
 * Counts, cuts, trims, changes case, normalizes, compares and classifies UTF-8 text with ICU's
 * Unicode data. Most functions convert to UTF-16 or code points, work there and convert back, so
 * offsets found inside are not byte offsets into the argument. A character here is a grapheme
 * cluster, which can span several code points. Break iterators and collators are kept per thread
 * and handed out by reference, so a caller must finish with one before the same thread asks for it
 * again.
 */
#include "Foundation/Text.hpp"

#include "internal/IcuLocale.hpp"
#include "internal/IcuText.hpp"

#include <unicode/brkiter.h>
#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <stdexcept>

namespace beamwisp::Text {
namespace {

// ICU indexes text with int32_t; a longer text would be silently cut.
int32_t checkedLength(std::string_view text) {
    if (text.size() > static_cast<std::size_t>(INT32_MAX)) throw std::length_error("text too long for ICU");
    return static_cast<int32_t>(text.size());
}

void throwOnFailure(UErrorCode status, const char* what) {
    if (U_FAILURE(status)) throw std::runtime_error(std::string(what) + ": " + u_errorName(status));
}

// One iterator per thread: making one loads rules, and BreakIterator is not thread-safe.
icu::BreakIterator& characterBreaks(const icu::UnicodeString& text) {
    // Made on the thread's first call; if that throws, the next call tries again.
    thread_local const std::unique_ptr<icu::BreakIterator> iterator = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::BreakIterator> made(
            icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
        throwOnFailure(status, "grapheme break iterator");
        return made;
    }();
    // The caller's string must stay alive and unchanged while the iterator is in use, and a later
    // call on this thread points the iterator at another text.
    iterator->setText(text);
    return *iterator;
}

// UTF-16 offset just after the first `count` characters (the length when there are fewer).
int32_t endOfCharacters(const icu::UnicodeString& text, std::size_t count) {
    icu::BreakIterator& breaks = characterBreaks(text);
    int32_t end = breaks.first();
    // Each step moves one boundary on: for "abc" and a count of 2, end goes 0, 1, 2. A count of 0
    // leaves it at 0.
    for (std::size_t i = 0; i < count && end != icu::BreakIterator::DONE; ++i) end = breaks.next();
    // DONE is a negative marker, not an offset, so it must not reach the substring calls.
    return end == icu::BreakIterator::DONE ? text.length() : end;
}

// Works by code point, so a predicate sees each part of a combined character separately.
template <class Predicate>
std::string trimming(std::string_view text, Predicate isTrimmed) {
    const std::u32string points = codePoints(text);
    const auto begin = std::find_if_not(points.begin(), points.end(), isTrimmed);
    // The backward search stops at begin, so text that is trimmed entirely gives an empty range
    // and not a negative length. For "  a " begin is at 2 and end at 3.
    const auto end = std::find_if_not(points.rbegin(), std::make_reverse_iterator(begin), isTrimmed).base();
    return utf8(std::u32string_view(points).substr(begin - points.begin(), end - begin));
}

// ASCII letters map to ASCII letters and nothing else in ASCII maps at all, so ASCII text needs
// no ICU (the command-line tool lowercases its command word and should not load ICU for it).
template <class Mapping>
std::optional<std::string> mapASCII(std::string_view text, Mapping map) {
    std::string result(text);
    for (char& c : result) {
        // One byte outside ASCII gives up the whole attempt and drops the partly mapped copy. The
        // cast is needed because char may be signed.
        if (static_cast<unsigned char>(c) >= 0x80) return std::nullopt;
        c = map(c);
    }
    return result;
}

// Maps each code point on its own, so no mapping depends on its neighbours.
template <class Mapping>
std::string mapEachCodePoint(std::string_view text, Mapping map) {
    icu::UnicodeString result;
    for (const char32_t c : codePoints(text)) {
        // A capital sigma ending a word thus becomes σ, not the final form ς that ICU picks when
        // it sees the letters before it.
        icu::UnicodeString single(static_cast<UChar32>(c));
        result.append(map(single));
    }
    return IcuText::utf8(result);
}

const icu::Normalizer2& nfcNormalizer() {
    UErrorCode status = U_ZERO_ERROR;
    // ICU owns this shared instance, so it is not deleted here.
    const icu::Normalizer2* normalizer = icu::Normalizer2::getNFCInstance(status);
    throwOnFailure(status, "NFC normalizer");
    return *normalizer;
}

// Secondary strength: base letters and accents count, case does not; `numeric` compares runs of
// digits by their value. One of each per thread for the last locale used: making a collator is
// costly and comparing is not thread-safe.
icu::Collator& caseInsensitiveCollator(const Locale& locale, bool numeric = false) {
    struct Made {
        std::string identifier;
        std::unique_ptr<icu::Collator> collator;
    };
    thread_local Made plain;
    thread_local Made numbered;
    Made& made = numeric ? numbered : plain;
    // Only one locale is remembered for each mode, so a thread that alternates between two builds
    // a collator at every switch.
    if (!made.collator || made.identifier != locale.identifier()) {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::Collator> collator(icu::Collator::createInstance(IcuLocale::make(locale), status));
        throwOnFailure(status, "collator");
        collator->setStrength(icu::Collator::SECONDARY);
        if (numeric) collator->setAttribute(UCOL_NUMERIC_COLLATION, UCOL_ON, status);
        throwOnFailure(status, "collator");
        // Stored only once every setting has succeeded, so a failed set-up leaves the former
        // collator and its identifier together.
        made.collator = std::move(collator);
        made.identifier = locale.identifier();
    }
    // The reference holds until this thread asks for another locale in the same mode.
    return *made.collator;
}

std::weak_ordering collated(icu::Collator& collator, std::string_view a, std::string_view b) {
    UErrorCode status = U_ZERO_ERROR;
    const UCollationResult result = collator.compareUTF8(icu::StringPiece(a.data(), checkedLength(a)),
                                                         icu::StringPiece(b.data(), checkedLength(b)), status);
    throwOnFailure(status, "collation");
    // Texts that differ only in case come out equivalent though their bytes differ, hence the weak
    // ordering.
    if (result == UCOL_LESS) return std::weak_ordering::less;
    if (result == UCOL_GREATER) return std::weak_ordering::greater;
    return std::weak_ordering::equivalent;
}

// A character's first code point; a malformed one reads as U+FFFD, as codePoints gives it.
std::optional<char32_t> firstCodePoint(std::string_view character) {
    const std::u32string points = codePoints(character);
    if (points.empty()) return std::nullopt;
    return points.front();
}

}  // namespace

std::size_t characterCount(std::string_view text) {
    const icu::UnicodeString unicode = IcuText::unicode(text);
    icu::BreakIterator& breaks = characterBreaks(unicode);
    std::size_t count = 0;
    // first() takes the boundary at 0, so each later boundary closes one character and empty text
    // counts 0.
    breaks.first();
    while (breaks.next() != icu::BreakIterator::DONE) ++count;
    return count;
}

std::vector<std::string> characters(std::string_view text) {
    const icu::UnicodeString unicode = IcuText::unicode(text);
    icu::BreakIterator& breaks = characterBreaks(unicode);
    std::vector<std::string> result;
    int32_t start = breaks.first();
    // Each character lies between two neighbouring boundaries, and the end of one is the start of
    // the next.
    for (int32_t end = breaks.next(); end != icu::BreakIterator::DONE; start = end, end = breaks.next())
        result.push_back(IcuText::utf8(unicode.tempSubStringBetween(start, end)));
    return result;
}

std::string prefix(std::string_view text, std::size_t count) {
    const icu::UnicodeString unicode = IcuText::unicode(text);
    return IcuText::utf8(unicode.tempSubStringBetween(0, endOfCharacters(unicode, count)));
}

std::string dropFirst(std::string_view text, std::size_t count) {
    const icu::UnicodeString unicode = IcuText::unicode(text);
    // With count or fewer characters the cut falls at the end and the result is empty.
    return IcuText::utf8(unicode.tempSubString(endOfCharacters(unicode, count)));
}

std::string clipped(std::string_view text, std::size_t count) {
    const icu::UnicodeString unicode = IcuText::unicode(text);
    const int32_t end = endOfCharacters(unicode, count);
    // Text of exactly count characters is left whole. The ellipsis comes on top of the count:
    // "abcd" clipped to 3 gives "abc…", while "abc" stays as it is.
    if (end == unicode.length()) return IcuText::utf8(unicode);
    return IcuText::utf8(unicode.tempSubStringBetween(0, end)) + "\u2026";
}

bool isLineBreak(char32_t c) { return (c >= 0x0A && c <= 0x0D) || c == 0x85 || c == 0x2028 || c == 0x2029; }

// Tab is a control character by category, so it needs its own test; the no-break space is a space
// separator and counts.
bool isWhitespace(char32_t c) { return c == 0x09 || u_charType(static_cast<UChar32>(c)) == U_SPACE_SEPARATOR; }

bool isWhitespaceOrNewline(char32_t c) { return isWhitespace(c) || isLineBreak(c); }

bool isHidden(char32_t c) {
    // The plain space must leave first, since the separator mask below would catch it as it does
    // the no-break space.
    if (c == ' ') return false;
    // Blank graphic characters, which no property sets apart from their visible neighbours.
    if (c == 0x2800 || c == 0xFFFC) return true;
    // The ignorable property adds points that the category mask misses, such as variation
    // selectors, which are marks.
    const auto point = static_cast<UChar32>(c);
    // Other (controls, format, private use, unassigned, surrogates) and every separator.
    return (U_GET_GC_MASK(point) & (U_GC_C_MASK | U_GC_Z_MASK)) != 0 ||
           u_hasBinaryProperty(point, UCHAR_DEFAULT_IGNORABLE_CODE_POINT);
}

std::string trimmingWhitespace(std::string_view text) {
    return trimming(text, [](char32_t c) { return isWhitespace(c); });
}

std::string trimmingWhitespaceAndNewlines(std::string_view text) {
    return trimming(text, [](char32_t c) { return isWhitespaceOrNewline(c); });
}

std::string lowercased(std::string_view text) {
    if (auto ascii = mapASCII(text, [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }))
        return std::move(*ascii);
    // The root locale keeps the result the same for every user: "I" becomes "i", even where
    // Turkish rules would give a dotless "ı".
    return mapEachCodePoint(
        text, [](icu::UnicodeString & c) -> auto& { return c.toLower(icu::Locale::getRoot()); });
}

std::string uppercased(std::string_view text) {
    if (auto ascii = mapASCII(text, [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }))
        return std::move(*ascii);
    // One code point can become several, as "ß" becomes "SS", so the result may be longer than the
    // text.
    return mapEachCodePoint(
        text, [](icu::UnicodeString & c) -> auto& { return c.toUpper(icu::Locale::getRoot()); });
}

std::string lowercased(std::string_view text, const Locale& locale) {
    // The whole text goes to ICU at once, so rules that look at neighbouring letters apply here.
    // There is no ASCII shortcut, because a locale may map an ASCII letter outside ASCII, as
    // Turkish does with "I".
    return IcuText::utf8(IcuText::unicode(text).toLower(IcuLocale::make(locale)));
}

std::string uppercased(std::string_view text, const Locale& locale) {
    return IcuText::utf8(IcuText::unicode(text).toUpper(IcuLocale::make(locale)));
}

namespace {

// Lower case: one code point with the Lowercase property, or a character that lower-casing keeps
// and upper-casing changes.
bool isLowerCaseCharacter(std::string_view character) {
    const std::u32string points = codePoints(character);
    // The property also covers letters without an upper-case form, such as "ª", which the
    // comparison below would miss.
    if (points.size() == 1 && u_hasBinaryProperty(static_cast<UChar32>(points.front()), UCHAR_LOWERCASE)) return true;
    // This serves characters of several code points, such as "e" with a combining accent. A digit
    // fails the second half, as upper-casing leaves it alone.
    return lowercased(character) == character && uppercased(character) != character;
}

std::string titleCasedWord(std::string_view word) {
    if (word.empty()) return {};
    const std::string first = prefix(word, 1);
    // A word that starts with anything else, such as a capital or a digit, is returned untouched.
    if (!isLowerCaseCharacter(first)) return std::string(word);
    // first.size() counts bytes, so the rest starts right after the first character. The rest
    // keeps its case: "hTTP" becomes "HTTP".
    return uppercased(first) + std::string(word.substr(first.size()));
}

}  // namespace

std::string titleCased(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    for (std::size_t start = 0;;) {
        const std::size_t space = text.find(' ', start);
        // Two spaces in a row enclose an empty word, so the spacing survives: "a  b" gives "A  B".
        // Without a further space, npos as the length takes all that is left.
        result += titleCasedWord(text.substr(start, space == std::string_view::npos ? space : space - start));
        if (space == std::string_view::npos) return result;
        result += ' ';
        start = space + 1;
    }
}

std::string nfc(std::string_view text) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::UnicodeString normalized = nfcNormalizer().normalize(IcuText::unicode(text), status);
    throwOnFailure(status, "NFC normalization");
    return IcuText::utf8(normalized);
}

// "é" as one code point equals "e" followed by a combining acute accent.
bool canonicallyEqual(std::string_view a, std::string_view b) { return nfc(a) == nfc(b); }

std::weak_ordering localizedCaseInsensitiveCompare(std::string_view a, std::string_view b, const Locale& locale) {
    return collated(caseInsensitiveCollator(locale), a, b);
}

std::weak_ordering localizedStandardCompare(std::string_view a, std::string_view b, const Locale& locale) {
    // With digits compared by value, "file2" sorts before "file10".
    return collated(caseInsensitiveCollator(locale, true), a, b);
}

// The mask spans every letter category, including letters without case.
bool isLetter(char32_t c) { return (U_GET_GC_MASK(static_cast<UChar32>(c)) & U_GC_L_MASK) != 0; }

// Only the first code point decides, so a letter with combining accents is still a letter; an
// empty text is not.
bool isLetter(std::string_view character) {
    const std::optional<char32_t> first = firstCodePoint(character);
    return first && isLetter(*first);
}

// Wider than the decimal digits: "½" and "Ⅷ" count as well.
bool isNumber(char32_t c) { return u_getIntPropertyValue(static_cast<UChar32>(c), UCHAR_NUMERIC_TYPE) != U_NT_NONE; }

bool isNumber(std::string_view character) {
    const std::optional<char32_t> first = firstCodePoint(character);
    return first && isNumber(*first);
}

std::optional<double> numericValue(char32_t c) {
    const double value = u_getNumericValue(static_cast<UChar32>(c));
    // ICU returns this exact marker for a point without a value, so comparing doubles for equality
    // works. "½" gives 0.5.
    if (value == U_NO_NUMERIC_VALUE) return std::nullopt;
    return value;
}

std::optional<double> numericValue(std::string_view character) {
    const std::u32string points = codePoints(character);
    // Stricter than isNumber: a digit followed by a combining mark is a number there but has no
    // value here.
    if (points.size() != 1) return std::nullopt;
    return numericValue(points.front());
}

}  // namespace beamwisp::Text
