#include "Foundation/Text.hpp"

#include <unicode/utf8.h>

#include <climits>
#include <stdexcept>

// The conversions between UTF-8 and code points, apart from the rest of Text: they use only ICU's
// inline macros, so a program that needs no more of Text (the process table's reader, the
// command-line tool) does not load ICU for them.
namespace beamwisp::Text {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

}  // namespace

std::u32string codePoints(std::string_view text) {
    // The macros index text with int32_t; a longer text would be silently cut.
    if (text.size() > static_cast<std::size_t>(INT32_MAX)) throw std::length_error("text too long for ICU");
    const auto length = static_cast<int32_t>(text.size());
    std::u32string result;
    result.reserve(text.size());
    for (int32_t index = 0; index < length;) {
        UChar32 c = 0;
        U8_NEXT(text.data(), index, length, c);
        result.push_back(c < 0 ? kReplacement : static_cast<char32_t>(c));
    }
    return result;
}

std::string utf8(std::u32string_view codePoints) {
    std::string result;
    result.reserve(codePoints.size());
    for (const char32_t c : codePoints) {
        const char32_t valid = (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) ? kReplacement : c;
        char buffer[U8_MAX_LENGTH];
        int32_t length = 0;
        U8_APPEND_UNSAFE(buffer, length, valid);
        result.append(buffer, static_cast<std::size_t>(length));
    }
    return result;
}

std::string utf8(char32_t codePoint) { return utf8(std::u32string_view(&codePoint, 1)); }

}  // namespace beamwisp::Text
