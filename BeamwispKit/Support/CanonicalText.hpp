#pragma once

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

// Texts compared as people read them: two spellings of the same text (a precomposed "é" and an
// "e" followed by a combining accent) are equal, while case and white space count. Records that
// hold user-facing texts compare and hash them through these helpers so that equality and hashing
// agree.
namespace beamwisp::CanonicalText {

// The canonical composition (NFC) that equal texts share; ASCII text is returned as it is.
std::string form(std::string_view text);

bool equal(std::string_view a, std::string_view b);
// Absent equals only absent.
bool equalOptionals(const std::optional<std::string>& a, const std::optional<std::string>& b);
// Element by element, in order.
bool equalLists(const std::vector<std::string>& a, const std::vector<std::string>& b);

std::size_t hash(std::string_view text);
std::size_t hashOptional(const std::optional<std::string>& text);
std::size_t hashList(const std::vector<std::string>& texts);

// Whether `text` holds `part` as a run of whole characters (grapheme clusters), compared
// canonically: "café" contains "fé" but not "cafe", and the empty part is in every text.
bool contains(std::string_view text, std::string_view part);

}  // namespace beamwisp::CanonicalText

namespace beamwisp {

// A set of texts in which canonically equal spellings are one member. Members are kept in their
// canonical composition (NFC), so iteration gives that form, in byte order.
class TextSet {
public:
    using const_iterator = std::set<std::string>::const_iterator;

    TextSet() = default;
    TextSet(std::initializer_list<std::string_view> members);

    // Whether the member is new.
    bool insert(std::string_view member);
    // Whether the member was there.
    bool erase(std::string_view member);
    bool contains(std::string_view member) const;

    std::size_t size() const { return m_members.size(); }
    bool empty() const { return m_members.empty(); }
    const_iterator begin() const { return m_members.begin(); }
    const_iterator end() const { return m_members.end(); }

    friend bool operator==(const TextSet&, const TextSet&) = default;

private:
    std::set<std::string> m_members;
};

}  // namespace beamwisp

template <>
struct std::hash<beamwisp::TextSet> {
    std::size_t operator()(const beamwisp::TextSet& set) const noexcept;
};
