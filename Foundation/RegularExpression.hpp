#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace beamwisp {

// A compiled regular expression in ICU's syntax, matched against UTF-8 text code point by code
// point (ill-formed UTF-8 in the searched text reads as U+FFFD). Matching is thread-safe.
class RegularExpression {
public:
    // Where a match lies in the searched text, in bytes.
    struct Match {
        std::size_t begin = 0;  // the whole match is [begin, end)
        std::size_t end = 0;
        // Capture groups 1, 2, … as views into the searched text; absent for a group that took no
        // part in the match.
        std::vector<std::optional<std::string_view>> groups;
    };

    // Throws std::invalid_argument for a pattern that does not compile.
    explicit RegularExpression(std::string_view pattern);
    ~RegularExpression();
    RegularExpression(RegularExpression&&) noexcept;
    RegularExpression& operator=(RegularExpression&&) noexcept;

    // The leftmost match in the text; absent when there is none.
    std::optional<Match> firstMatch(std::string_view text) const;

private:
    struct Compiled;
    std::unique_ptr<const Compiled> m_compiled;
};

}  // namespace beamwisp
