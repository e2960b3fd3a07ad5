#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace beamwisp {

// A text read as characters (extended grapheme clusters), for the agent model's name and path
// tests: a match counts only where it starts and ends between characters, so "tool.js" with a
// combining accent on its "s" does not end with ".js". Characters compare by their UTF-8 bytes.
// Ill-formed UTF-8 is read as U+FFFD, as everywhere in the text rules.
class CharacterText {
public:
    explicit CharacterText(std::string_view text);

    const std::string& text() const { return m_text; }
    const std::vector<std::string>& characters() const { return m_characters; }

    bool hasPrefix(std::string_view prefix) const;
    bool hasSuffix(std::string_view suffix) const;
    bool contains(std::string_view part) const;

    // The pieces between the separator's occurrences, empty pieces left out.
    std::vector<std::string> split(std::string_view separator) const;

private:
    bool isBoundary(std::size_t offset) const;
    // Whether `part` stands at `offset` and begins and ends between characters.
    bool occursAt(std::string_view part, std::size_t offset) const;

    std::string m_text;
    std::vector<std::string> m_characters;
    std::vector<bool> m_boundaries;  // per byte offset, the end included
};

// The last piece of a path split at "/", empty pieces left out; absent when there is none.
std::optional<std::string> lastPathPiece(std::string_view path);

}  // namespace beamwisp
