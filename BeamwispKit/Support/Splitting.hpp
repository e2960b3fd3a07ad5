#pragma once

#include <cstddef>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace beamwisp {

// Splits text at any of the separator bytes, dropping empty pieces. A separator that would only
// close an empty piece does not count towards maxSplits; after maxSplits splits the rest of the
// text is one piece, separators and all.
std::vector<std::string_view> splitOmittingEmpty(std::string_view text, std::string_view separators,
                                                 std::size_t maxSplits = std::numeric_limits<std::size_t>::max());

// Splits text into lines at every line break (LF, CR, CR LF, VT, FF, U+0085, U+2028, U+2029),
// dropping empty lines. Invalid UTF-8 reads as U+FFFD.
std::vector<std::string> nonEmptyLines(std::string_view text);

// Splits text at every separator byte, keeping empty pieces: n separators give n + 1 pieces, so
// "a\n" gives "a" and "", and the empty text gives one empty piece.
std::vector<std::string_view> splitKeepingEmpty(std::string_view text, char separator);

}  // namespace beamwisp
