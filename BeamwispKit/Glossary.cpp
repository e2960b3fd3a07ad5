#include "Glossary.hpp"

#include "Text.hpp"

#include <algorithm>

namespace beamwisp {
namespace {

bool isProperWord(std::string_view word) {
    return std::find(Glossary::properWords.begin(), Glossary::properWords.end(), word) != Glossary::properWords.end();
}

// "Mac's" and "Mac’s" keep their case: the part before the first apostrophe of either form decides.
std::string_view beforeFirstApostrophe(std::string_view word) {
    const std::size_t straight = word.find('\'');
    const std::size_t typographic = word.find("\u2019");
    return word.substr(0, std::min(straight, typographic));
}

std::string sentenceWord(std::string_view word) {
    if (isProperWord(word) || isProperWord(beforeFirstApostrophe(word))) return std::string(word);
    return Text::lowercased(word);
}

}  // namespace

std::string GlossaryTerm::sentence() const {
    // Split at every space, empty words included, so runs of spaces survive the round trip.
    std::string result;
    std::size_t wordStart = 0;
    while (true) {
        const std::size_t space = title.find(' ', wordStart);
        const std::string_view word = title.substr(wordStart, space - wordStart);
        // The first word stays as it is, proper word or not.
        result += wordStart == 0 ? std::string(word) : " " + sentenceWord(word);
        if (space == std::string_view::npos) return result;
        wordStart = space + 1;
    }
}

std::string Glossary::example(std::string_view text) {
    return "e.g. " + std::string(text);
}

}  // namespace beamwisp
