#include "BeamwispKit/Storage/OrderedJSON.hpp"

#include "Foundation/Text.hpp"

#include <algorithm>

// Apart from the rest of the type: reading a document's indent counts characters, which needs the
// Unicode tables, and a reader of JSON alone should not link them.
namespace beamwisp {

std::string OrderedJSON::detectIndent(std::string_view text) {
    const std::string trimmed = Text::trimmingWhitespaceAndNewlines(text);
    if (trimmed.find('\n') == std::string::npos && Text::characterCount(trimmed) > 2) return "";
    std::size_t lineIndex = 0;
    std::size_t lineStart = 0;
    while (lineStart < text.size()) {
        const std::size_t lineEnd = std::min(text.find('\n', lineStart), text.size());
        const std::string_view line = text.substr(lineStart, lineEnd - lineStart);
        lineStart = lineEnd + 1;
        if (line.empty()) continue;
        if (lineIndex++ == 0 || (line.front() != ' ' && line.front() != '\t')) continue;
        if (line.front() == '\t') return "\t";
        const std::size_t run = std::min(line.find_first_not_of(" \t"), line.size());
        return std::string(std::min<std::size_t>(run, 8), ' ');
    }
    return "  ";
}

}  // namespace beamwisp
