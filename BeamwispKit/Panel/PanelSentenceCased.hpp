#pragma once

#include <string>
#include <string_view>

namespace beamwisp {

// The text with its first character (a grapheme cluster) upper-cased, the rest unchanged. The
// upper-case form may be longer ("ßig" → "SSig"); an empty text stays empty.
std::string panelSentenceCased(std::string_view text);

}  // namespace beamwisp
