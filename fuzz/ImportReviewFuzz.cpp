// What the import review shows of any command is well-formed text with the command's lines and no
// code point a reader could miss: no control other than the line feed, no format character, no
// separator other than the space, nothing default-ignorable, private-use or unassigned, no blank
// braille. The classes are asked of ICU here, not of the rule the review uses, so that a rule
// that misses one fails.
#include "Beamwisp/Views/SettingsBackup/ImportReview.hpp"
#include "Foundation/Text.hpp"
#include "FuzzCheck.hpp"

#include <unicode/uchar.h>

#include <algorithm>
#include <cstdint>

using namespace beamwisp;

namespace {

bool couldBeMissed(char32_t c) {
    if (c == '\n' || c == ' ') return false;
    const auto point = static_cast<UChar32>(c);
    switch (u_charType(point)) {
    case U_CONTROL_CHAR:
    case U_FORMAT_CHAR:
    case U_SPACE_SEPARATOR:
    case U_LINE_SEPARATOR:
    case U_PARAGRAPH_SEPARATOR:
    case U_PRIVATE_USE_CHAR:
    case U_UNASSIGNED:
    case U_SURROGATE: return true;
    default: break;
    }
    return u_hasBinaryProperty(point, UCHAR_DEFAULT_IGNORABLE_CODE_POINT) || c == 0x2800;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view command = fuzzText(data, size);
    const std::string shown = ImportReview::legibleCommand(command);
    const std::u32string points = Text::codePoints(shown);
    require(Text::utf8(points) == shown, "well-formed text");
    require(std::none_of(points.begin(), points.end(), couldBeMissed), "nothing a reader could miss");
    require(std::count(shown.begin(), shown.end(), '\n') == std::count(command.begin(), command.end(), '\n'),
            "the command's lines");
    return 0;
}
