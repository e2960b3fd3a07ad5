#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace beamwisp::test {

// The narrow no-break space that ICU puts between a time and its AM or PM.
inline constexpr const char* kNarrowSpace = "\u202F";

// `piece` written `count` times, for texts longer than a limit.
inline std::string repeated(std::string_view piece, std::size_t count) {
    std::string text;
    for (std::size_t i = 0; i < count; ++i) text += piece;
    return text;
}

}  // namespace beamwisp::test
