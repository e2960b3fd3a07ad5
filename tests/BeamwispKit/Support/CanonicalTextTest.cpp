/*
 * Checks that texts are compared by canonical equivalence, so that different code point sequences
 * for one accented character count as the same text. The same rule is followed through equality,
 * hashing, optionals, lists, substring search and TextSet. Case, spaces, list order and list
 * length still make a difference.
 */
#include "BeamwispKit/Support/CanonicalText.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

using namespace beamwisp;

namespace {

// The same word in two encodings: here the last letter is one code point, below it is an "e"
// followed by a combining acute accent. Their bytes and lengths differ, so a plain string
// comparison would call them unequal.
const std::string kComposed = "caf\u00e9";
const std::string kDecomposed = "cafe\u0301";

}  // namespace

TEST(CanonicalTextTest, TwoSpellingsOfOneTextAreEqualAndHashAlike) {
    EXPECT_TRUE(CanonicalText::equal(kComposed, kDecomposed));
    EXPECT_EQ(CanonicalText::hash(kComposed), CanonicalText::hash(kDecomposed));
    EXPECT_FALSE(CanonicalText::equal("Cafe", "cafe"));
    EXPECT_FALSE(CanonicalText::equal("cafe ", "cafe"));
    EXPECT_TRUE(CanonicalText::equalOptionals(std::optional(kComposed), std::optional(kDecomposed)));
    // An absent text differs from an empty one, while two absent texts are equal.
    EXPECT_FALSE(CanonicalText::equalOptionals(std::optional<std::string>(), std::optional<std::string>("")));
    EXPECT_TRUE(CanonicalText::equalOptionals(std::optional<std::string>(), std::optional<std::string>()));
    EXPECT_TRUE(CanonicalText::equalLists(std::vector<std::string>{"a", kComposed},
                                          std::vector<std::string>{"a", kDecomposed}));
    EXPECT_FALSE(CanonicalText::equalLists(std::vector<std::string>{"a", "b"}, std::vector<std::string>{"b", "a"}));
    EXPECT_FALSE(CanonicalText::equalLists(std::vector<std::string>{"a"}, std::vector<std::string>{"a", "a"}));
}

namespace {

struct CanonicalContainsCase {
    const char* name;
    std::string text;
    std::string part;
    bool contained;
};

}  // namespace

TEST(CanonicalTextTest, ContainsMatchesWholeCharacters) {
    // The part may be spelled differently from the text, but a match may not end between a letter
    // and its accent. The empty part is contained in any text.
    const CanonicalContainsCase cases[] = {
        {"a plain substring", "rsync -a", "sync", true},
        {"the empty part", "rsync", "", true},
        {"across spellings", kDecomposed + " au lait", "\u00e9 au", true},
        // An "e" that carries an accent is another character than the bare "e".
        {"not half a character", kDecomposed, "cafe", false},
        {"a longer part", "ab", "abc", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CanonicalText::contains(c.text, c.part), c.contained);
    }
}

TEST(CanonicalTextTest, ATextSetHoldsOneMemberPerText) {
    TextSet set{kComposed, "tool"};
    // The second spelling counts as a duplicate, so insert returns false and the spelling stored
    // first stays, as begin shows below.
    EXPECT_FALSE(set.insert(kDecomposed));
    EXPECT_TRUE(set.contains(kDecomposed));
    EXPECT_EQ(set.size(), 2U);
    EXPECT_EQ(*set.begin(), kComposed);
    EXPECT_EQ(set, (TextSet{"tool", kDecomposed}));
    // Equal sets must hash alike, whatever their insertion order and the spelling of their
    // members.
    EXPECT_EQ(std::hash<TextSet>{}(set), std::hash<TextSet>{}(TextSet{"tool", kDecomposed}));
    EXPECT_TRUE(set.erase(kDecomposed));
    EXPECT_FALSE(set.erase(kDecomposed));
    EXPECT_EQ(set, TextSet{"tool"});
    EXPECT_NE(set, TextSet{"Tool"});
}
