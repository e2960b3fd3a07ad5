#include "BeamwispKit/Panel/Glossary.hpp"

#include "Foundation/Text.hpp"

#include <algorithm>

namespace beamwisp {
namespace {

bool isProperWord(std::string_view word) {
    return std::find(Glossary::properWords.begin(), Glossary::properWords.end(), word) != Glossary::properWords.end();
}

// "Computer's" and "Computer’s" keep their case: the part before the first apostrophe of either form
// decides. Whole characters are compared, so an apostrophe carrying a combining mark is none.
std::string beforeFirstApostrophe(std::string_view word) {
    std::string before;
    for (const std::string& character : Text::characters(word)) {
        if (character == "'" || character == "\u2019") break;
        before += character;
    }
    return before;
}

std::string sentenceWord(std::string_view word) {
    if (isProperWord(word) || isProperWord(beforeFirstApostrophe(word))) return std::string(word);
    return Text::lowercased(word);
}

}  // namespace

std::string GlossaryTerm::sentence() const {
    // Split at every space character, empty words included, so runs of spaces survive the round
    // trip; a space carrying a combining mark is a different character and does not split.
    std::string result;
    std::string word;
    bool firstWord = true;
    const auto endWord = [&] {
        // The first word stays as it is, proper word or not.
        result += firstWord ? word : " " + sentenceWord(word);
        firstWord = false;
        word.clear();
    };
    for (const std::string& character : Text::characters(title)) {
        if (character == " ") {
            endWord();
        } else {
            word += character;
        }
    }
    endWord();
    return result;
}

std::string Glossary::example(std::string_view text) { return "e.g. " + std::string(text); }

}  // namespace beamwisp
