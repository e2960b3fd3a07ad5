/*
 * Compiles a pattern once with ICU and searches UTF-8 text with it. The constructor leaves a
 * pattern that is not changed afterwards, and each search makes its own matcher, so searches share
 * only read-only state. ICU reports errors through a status that later calls respect by doing
 * nothing; a failed search therefore ends as an absent match, just like one that finds nothing.
 */
#include "Foundation/RegularExpression.hpp"

#include "internal/IcuText.hpp"

#include <unicode/regex.h>
#include <unicode/utext.h>

#include <stdexcept>
#include <string>

namespace beamwisp {

// Defined here so that code including the header needs no ICU headers.
struct RegularExpression::Compiled {
    std::unique_ptr<icu::RegexPattern> pattern;
};

RegularExpression::RegularExpression(std::string_view pattern) {
    UErrorCode status = U_ZERO_ERROR;
    UParseError parseError{};
    std::unique_ptr<icu::RegexPattern> compiled(
        icu::RegexPattern::compile(IcuText::unicode(pattern), 0, parseError, status));
    if (U_FAILURE(status))
        throw std::invalid_argument("regular expression does not compile (" + std::string(u_errorName(status)) +
                                    "): " + std::string(pattern));
    m_compiled = std::make_unique<const Compiled>(Compiled{std::move(compiled)});
}

// These are defaulted where Compiled is complete, because deleting through the unique_ptr needs
// that. A moved-from object holds no pattern and must not be searched.
RegularExpression::~RegularExpression() = default;
RegularExpression::RegularExpression(RegularExpression&&) noexcept = default;
RegularExpression& RegularExpression::operator=(RegularExpression&&) noexcept = default;

std::optional<RegularExpression::Match> RegularExpression::firstMatch(std::string_view text) const {
    UErrorCode status = U_ZERO_ERROR;
    // Matching over the UTF-8 bytes themselves makes ICU's positions byte offsets into `text`.
    const icu::LocalUTextPointer input(
        utext_openUTF8(nullptr, text.data(), static_cast<int64_t>(text.size()), &status));
    const std::unique_ptr<icu::RegexMatcher> matcher(m_compiled->pattern->matcher(status));
    // One test covers both the opened text and the matcher, and must come before the matcher is
    // used.
    if (U_FAILURE(status)) return std::nullopt;
    // The matcher reads through input, which is declared earlier and so destroyed later.
    matcher->reset(input.getAlias());
    if (!matcher->find(status) || U_FAILURE(status)) return std::nullopt;
    Match match;
    match.begin = static_cast<std::size_t>(matcher->start64(status));
    match.end = static_cast<std::size_t>(matcher->end64(status));
    // Group 0 is the whole match, already stored above.
    for (int32_t group = 1; group <= matcher->groupCount(); ++group) {
        const int64_t begin = matcher->start64(group, status), end = matcher->end64(group, status);
        // ICU gives -1 for a group that took no part: "(a)|(b)" on "b" gives an absent group, then
        // "b". A group that matched nothing has begin equal to end and gives an empty view.
        if (begin < 0) {
            match.groups.emplace_back();
        } else {
            match.groups.emplace_back(
                text.substr(static_cast<std::size_t>(begin), static_cast<std::size_t>(end - begin)));
        }
    }
    if (U_FAILURE(status)) return std::nullopt;
    return match;
}

}  // namespace beamwisp
