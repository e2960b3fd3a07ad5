/*
 * Splits text in three ways: the two byte-based functions return views into the caller's text,
 * which must outlive the pieces, while the line splitter decodes code points and returns strings
 * of its own.
 */
#include "BeamwispKit/Support/Splitting.hpp"

#include "Foundation/Text.hpp"

namespace beamwisp {

std::vector<std::string_view> splitOmittingEmpty(std::string_view text, std::string_view separators,
                                                 std::size_t maxSplits) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    // The limit counts pieces kept, not separators passed, so a dropped empty piece uses up no
    // split: ",a,b,c" split at "," with maxSplits 1 gives "a" and "b,c".
    for (std::size_t i = 0; i < text.size() && pieces.size() < maxSplits; ++i) {
        if (separators.find(text[i]) == std::string_view::npos) continue;
        if (i > start) pieces.push_back(text.substr(start, i - start));
        start = i + 1;
    }
    if (start < text.size()) pieces.push_back(text.substr(start));
    return pieces;
}

std::vector<std::string> nonEmptyLines(std::string_view text) {
    std::vector<std::string> lines;
    std::u32string line;
    for (const char32_t c : Text::codePoints(text)) {
        // CR LF needs no case of its own: the LF finds the line already empty and adds nothing.
        if (!Text::isLineBreak(c)) {
            line.push_back(c);
        } else if (!line.empty()) {
            lines.push_back(Text::utf8(line));
            line.clear();
        }
    }
    if (!line.empty()) lines.push_back(Text::utf8(line));
    return lines;
}

std::vector<std::string_view> splitKeepingEmpty(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    for (std::size_t end = text.find(separator); end != std::string_view::npos; end = text.find(separator, start)) {
        pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    pieces.push_back(text.substr(start));
    return pieces;
}

}  // namespace beamwisp
