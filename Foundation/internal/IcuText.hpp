#pragma once

#ifndef BEAMWISP_FOUNDATION_INTERNAL
#error "internal to the Foundation library"
#endif

#include <unicode/unistr.h>

#include <string>
#include <string_view>

// Between our UTF-8 text and ICU's UTF-16 strings, in one place.
namespace beamwisp::IcuText {

// Ill-formed UTF-8 becomes U+FFFD (one per maximal ill-formed subsequence). A text longer than
// INT32_MAX bytes, ICU's index limit, throws std::length_error rather than being cut.
icu::UnicodeString unicode(std::string_view utf8);
// Unpaired surrogates become U+FFFD.
std::string utf8(const icu::UnicodeString& text);

}  // namespace beamwisp::IcuText
