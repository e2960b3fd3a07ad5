#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace beamwisp {

// One line of a line diff. Compared and hashed over both fields.
struct DiffLine {
    enum class Kind {
        same,     // a line both texts share
        added,    // only in the new text
        removed,  // only in the old text
        gap,      // one or more unchanged lines left out; its text is empty
    };

    Kind kind;
    std::string text;  // without the line break

    // "  ", "+ " or "- " before the text; a gap is "⋯" alone.
    std::string rendered() const;

    friend bool operator==(const DiffLine&, const DiffLine&) = default;
};

// Compares two texts line by line, for showing what an edit did to a file.
namespace LineDiff {

// Lines are split at "\n" (a carriage return before it stays part of the line), a final line
// break adding no line. Changed lines come with `context` unchanged lines on either side, and
// every run of hidden unchanged lines becomes one gap; texts with the same lines give nothing.
// Where a line is replaced, the added line comes first. Middles (after the common first and
// last lines) whose sizes multiply to more than 4,000,000 are not searched for common lines.
std::vector<DiffLine> lines(std::string_view oldText, std::string_view newText, std::size_t context);

}  // namespace LineDiff

}  // namespace beamwisp

template <>
struct std::hash<beamwisp::DiffLine> {
    std::size_t operator()(const beamwisp::DiffLine& line) const noexcept;
};
