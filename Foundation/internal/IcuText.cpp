/*
 * Converts text between UTF-8 and ICU's strings for the rest of Foundation.
 */
#include "IcuText.hpp"

#include <climits>
#include <stdexcept>

namespace beamwisp::IcuText {

icu::UnicodeString unicode(std::string_view utf8) {
    // Checked before the cast to int32_t, where a size of 2147483648, one past the limit, would
    // become negative.
    if (utf8.size() > static_cast<std::size_t>(INT32_MAX)) throw std::length_error("text too long for ICU");
    return icu::UnicodeString::fromUTF8(icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size())));
}

std::string utf8(const icu::UnicodeString& text) {
    std::string result;
    text.toUTF8String(result);
    return result;
}

}  // namespace beamwisp::IcuText
