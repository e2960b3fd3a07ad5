/*
 * Pins the panel's vocabulary: the ordered terms, their titles and the form a title takes inside a
 * sentence. That form is derived from the title word by word, keeping the first word and the
 * proper words and lower-casing the rest. Both list tests compare by index, so a changed order
 * fails as well as a changed word. Terms are equal, and hash alike, when their titles have the
 * same text.
 */
#include "BeamwispKit/Panel/Glossary.hpp"

#include <gtest/gtest.h>

#include <string>
#include <unordered_set>

using namespace beamwisp;

TEST(GlossaryTest, TermsInOrderWithTheirSentenceForms) {
    const char* const sentences[] = {
        "Keep display on",  "End when screen locks", "Automatic mode",  "Stop everything",
        "Keep awake while", "Launch at login",       "Agent cool-down",
    };
    // Has to be fatal, because the loop runs to the size of terms and would read past the array if
    // the glossary were longer.
    ASSERT_EQ(Glossary::terms.size(), std::size(sentences));
    for (std::size_t index = 0; index < Glossary::terms.size(); ++index) {
        SCOPED_TRACE(index);
        EXPECT_EQ(Glossary::terms[index].sentence(), sentences[index]);
    }
}

namespace {

struct SentenceCase {
    const char* name;
    const char* title;
    const char* sentence;
};

}  // namespace

// Words are split at spaces and compared with the proper words up to their apostrophe. Computer's
// is looked up as Computer and kept whole, whereas Computers matches nothing and becomes
// computers.
TEST(GlossaryTest, SentenceKeepsTheFirstWordAndProperWords) {
    // Empty words count as words. A leading space makes the first word empty, so that one takes
    // the protected place and Leading is lowered. Two spaces in the middle enclose an empty word,
    // which is how both survive.
    const SentenceCase cases[] = {
        {"proper words with and without apostrophe", "Keep Computer's Wi-Fi On", "Keep Computer's Wi-Fi on"},
        {"typographic apostrophe", "Keep Computer\u2019s Screen", "Keep Computer\u2019s screen"},
        {"anything after the apostrophe is kept", "Keep Computer'S Fans", "Keep Computer'S fans"},
        {"a later proper word", "Allow Bluetooth Devices", "Allow Bluetooth devices"},
        {"a proper word inside a longer word is not one", "Find Computers", "Find computers"},
        {"proper words are compared exactly", "Use COMPUTER And cpu Not CPU", "Use computer and cpu not CPU"},
        {"the first word is never touched", "keep Going", "keep going"},
        {"the first word is never lower-cased", "VPN Shortcuts Beamwisp", "VPN Shortcuts Beamwisp"},
        {"no spaces", "STOP", "STOP"},
        {"two spaces keep an empty word", "Two  Spaces", "Two  spaces"},
        {"a leading space makes the first word empty", " Leading Word", " leading word"},
        {"a trailing space survives", "End ", "End "},
        {"full Unicode lower-casing", "Über ÄRGER Straße", "Über ärger straße"},
        {"empty", "", ""},
        {"every proper word keeps its case after the first word",
         "Use Computer Beamwisp Wi-Fi Bluetooth Shortcuts VPN CPU Now",
         "Use Computer Beamwisp Wi-Fi Bluetooth Shortcuts VPN CPU now"},
        // Spaces and apostrophes are whole characters: one that carries a combining mark is another character.
        {"a space with a combining mark does not split", "Keep \u0301On Top", "Keep \u0301On top"},
        {"an apostrophe with a combining mark is no apostrophe", "Keep Computer'\u0301s Fan",
         "Keep computer'\u0301s fan"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GlossaryTerm{c.title}.sentence(), c.sentence);
    }
}

TEST(GlossaryTest, TitlesAndPlainTexts) {
    const char* const titles[] = {
        "Keep Display On",  "End When Screen Locks", "Automatic Mode",  "Stop Everything",
        "Keep Awake While", "Launch at Login",       "Agent Cool-Down",
    };
    ASSERT_EQ(Glossary::terms.size(), std::size(titles));
    for (std::size_t index = 0; index < Glossary::terms.size(); ++index) {
        SCOPED_TRACE(index);
        EXPECT_EQ(Glossary::terms[index].title, titles[index]);
    }
    // Ties two named terms to the first and last places in the list, so moving either one fails
    // here too.
    EXPECT_EQ(Glossary::keepDisplayOn, Glossary::terms[0]);
    EXPECT_EQ(Glossary::agentCooldown, Glossary::terms[6]);
    EXPECT_EQ(Glossary::sleepAllowed, "Sleep Allowed");
    EXPECT_EQ(Glossary::awake, "Awake");
    EXPECT_EQ(Glossary::stop, "Stop");
    EXPECT_EQ(Glossary::openSystemSettings, "Open System Settings");
}

TEST(GlossaryTest, TermsCompareAndHashByTitle) {
    const std::unordered_set<GlossaryTerm> set(Glossary::terms.begin(), Glossary::terms.end());
    // A set drops equal entries, so matching sizes prove that no two terms share a title.
    EXPECT_EQ(set.size(), Glossary::terms.size());
    // The copy has the same characters at another address, so equality and hashing must look at
    // the text and not at the pointer.
    const std::string copied(Glossary::automaticMode.title);
    EXPECT_EQ(GlossaryTerm{copied}, Glossary::automaticMode);
    EXPECT_TRUE(set.contains(GlossaryTerm{copied}));
}

TEST(GlossaryTest, ExamplePrefixesTheSample) {
    EXPECT_EQ(Glossary::example("25"), "e.g. 25");
    // An empty sample still gets the prefix, with its trailing space.
    EXPECT_EQ(Glossary::example(""), "e.g. ");
}
