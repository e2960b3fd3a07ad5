/*
 * Compares, hashes and searches text so that canonically equivalent Unicode spellings count as the
 * same. Everything rests on form(), which gives a text's NFC spelling: hashing that spelling keeps
 * equal texts hashing equally. TextSet applies it both when storing and when looking up, so its
 * members are held in NFC and callers may pass either spelling.
 */
#include "BeamwispKit/Support/CanonicalText.hpp"

#include "BeamwispKit/Support/HashCombine.hpp"
#include "Foundation/Text.hpp"

#include <algorithm>

namespace beamwisp::CanonicalText {
namespace {

// ASCII has a single spelling; normalizing it would only cost time.
bool isASCII(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

}  // namespace

std::string form(std::string_view text) {
    if (isASCII(text)) return std::string(text);
    return Text::nfc(text);
}

bool equal(std::string_view a, std::string_view b) {
    // Identical bytes have identical forms, so this skips normalizing both.
    if (a == b) return true;
    return form(a) == form(b);
}

bool equalOptionals(const std::optional<std::string>& a, const std::optional<std::string>& b) {
    if (!a || !b) return !a && !b;
    return equal(*a, *b);
}

bool equalLists(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    // The four-iterator overload also makes lists of different lengths unequal.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const std::string& x, const std::string& y) { return equal(x, y); });
}

std::size_t hash(std::string_view text) { return std::hash<std::string>{}(form(text)); }

std::size_t hashOptional(const std::optional<std::string>& text) {
    if (!text) return 0x5bd1e995;
    return hash(*text);
}

std::size_t hashList(const std::vector<std::string>& texts) {
    std::size_t seed = texts.size();
    for (const std::string& text : texts) hashCombine(seed, hash(text));
    return seed;
}

bool contains(std::string_view text, std::string_view part) {
    // Characters of a composed text are composed themselves, so equal characters are equal bytes.
    const std::vector<std::string> characters = Text::characters(form(text));
    const std::vector<std::string> wanted = Text::characters(form(part));
    // Whole characters are matched: `e` is not found in `e` plus U+0301, which form() has composed
    // into one character. An empty part is found in any text that has characters, but not in an
    // empty text.
    return std::search(characters.begin(), characters.end(), wanted.begin(), wanted.end()) != characters.end();
}

}  // namespace beamwisp::CanonicalText

namespace beamwisp {

TextSet::TextSet(std::initializer_list<std::string_view> members) {
    for (const std::string_view member : members) insert(member);
}

bool TextSet::insert(std::string_view member) { return m_members.insert(CanonicalText::form(member)).second; }

bool TextSet::erase(std::string_view member) { return m_members.erase(CanonicalText::form(member)) > 0; }

bool TextSet::contains(std::string_view member) const { return m_members.contains(CanonicalText::form(member)); }

}  // namespace beamwisp

std::size_t std::hash<beamwisp::TextSet>::operator()(const beamwisp::TextSet& set) const noexcept {
    return beamwisp::elementsHash(set);
}
