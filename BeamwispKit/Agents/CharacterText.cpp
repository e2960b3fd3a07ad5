/*
 * Finds, tests and splits text at character edges rather than at raw bytes. The constructor joins
 * the characters into one string and records beside it which byte offsets lie between characters.
 * The searches compare bytes in that string and pass through occursAt, which turns down a match
 * that starts or ends inside a character.
 */
#include "BeamwispKit/Agents/CharacterText.hpp"

#include "Foundation/Text.hpp"

namespace beamwisp {

CharacterText::CharacterText(std::string_view text) : m_characters(Text::characters(text)) {
    // Ends with one flag more than m_text has bytes: for characters of 1 and 2 bytes the flags are
    // true, true, false, true. Offset 0 is a boundary even in an empty text.
    m_boundaries.push_back(true);
    for (const std::string& character : m_characters) {
        m_text += character;
        m_boundaries.resize(m_text.size(), false);
        m_boundaries.push_back(true);
    }
}

bool CharacterText::isBoundary(std::size_t offset) const {
    return offset < m_boundaries.size() && m_boundaries[offset];
}

bool CharacterText::occursAt(std::string_view part, std::size_t offset) const {
    return offset + part.size() <= m_text.size() && std::string_view(m_text).substr(offset, part.size()) == part &&
           isBoundary(offset) && isBoundary(offset + part.size());
}

bool CharacterText::hasPrefix(std::string_view prefix) const { return occursAt(prefix, 0); }

bool CharacterText::hasSuffix(std::string_view suffix) const {
    return suffix.size() <= m_text.size() && occursAt(suffix, m_text.size() - suffix.size());
}

bool CharacterText::contains(std::string_view part) const {
    for (std::size_t offset = m_text.find(part); offset != std::string::npos; offset = m_text.find(part, offset + 1)) {
        if (occursAt(part, offset)) return true;
    }
    return false;
}

std::vector<std::string> CharacterText::split(std::string_view separator) const {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    const auto closePiece = [&](std::size_t end) {
        if (end > start) pieces.push_back(m_text.substr(start, end - start));
    };
    for (std::size_t offset = 0; !separator.empty() && offset < m_text.size(); ++offset) {
        if (!occursAt(separator, offset)) continue;
        closePiece(offset);
        start = offset + separator.size();
        // Steps back one because the loop adds one, so the search resumes at start; a non-empty
        // separator keeps start above 0.
        offset = start - 1;
    }
    closePiece(m_text.size());
    return pieces;
}

std::optional<std::string> lastPathPiece(std::string_view path) {
    std::vector<std::string> pieces = CharacterText(path).split("/");
    if (pieces.empty()) return std::nullopt;
    return std::move(pieces.back());
}

}  // namespace beamwisp
