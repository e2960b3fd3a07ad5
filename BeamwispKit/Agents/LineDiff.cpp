/*
 * Turns two texts into the line list of a diff. compare sets aside the lines both texts share at
 * the start and the end, then has compareMiddles align what is left with a table of common
 * subsequence lengths, unless that table would be too large. LineDiff::lines marks each changed
 * entry with its context and folds the rest into gaps. The split lines are views into the caller's
 * texts and are copied when entries are made.
 */
#include "BeamwispKit/Agents/LineDiff.hpp"

#include "BeamwispKit/Support/HashCombine.hpp"
#include "BeamwispKit/Support/Splitting.hpp"

#include <algorithm>
#include <cstdint>

namespace beamwisp {
namespace {

using Lines = std::vector<std::string_view>;
using LineKind = DiffLine::Kind;

constexpr std::size_t maxTableCells = 4'000'000;

Lines linesOf(std::string_view text) {
    Lines lines = splitKeepingEmpty(text, '\n');
    // Drops the piece after a final line break, so "a\n" and "a" both give one line and an empty
    // text gives none.
    if (lines.back().empty()) lines.pop_back();
    return lines;
}

void appendAll(std::vector<DiffLine>& entries, LineKind kind, const Lines& lines, std::size_t from, std::size_t to) {
    for (std::size_t i = from; i < to; ++i) entries.push_back({kind, std::string(lines[i])});
}

// The middles through a longest common subsequence; where the choice is free, added lines first.
void compareMiddles(std::vector<DiffLine>& entries, const Lines& oldLines, const Lines& newLines, std::size_t start,
                    std::size_t oldEnd, std::size_t newEnd) {
    const std::size_t e = oldEnd - start;
    const std::size_t c = newEnd - start;
    const std::size_t width = c + 1;
    // at(i, j) is the length of the longest common subsequence of the old lines from i on and the
    // new lines from j on, both counted from start. The extra row and column stay 0 and keep the
    // reads at i + 1 and j + 1 within the table.
    std::vector<std::uint32_t> table((e + 1) * width, 0);
    auto at = [&](std::size_t i, std::size_t j) -> std::uint32_t& { return table[i * width + j]; };
    for (std::size_t i = e; i-- > 0;) {
        for (std::size_t j = c; j-- > 0;) {
            at(i, j) = oldLines[start + i] == newLines[start + j] ? at(i + 1, j + 1) + 1
                                                                  : std::max(at(i + 1, j), at(i, j + 1));
        }
    }
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < e || j < c) {
        // On a tie the added line goes first: old x against new y has 0 both ways, giving + y,
        // then - x. Old x, y against new y compares at(0, 1) = 0 with at(1, 0) = 1, so x is
        // removed and y is kept.
        if (i < e && j < c && oldLines[start + i] == newLines[start + j]) {
            entries.push_back({LineKind::same, std::string(oldLines[start + i])});
            ++i;
            ++j;
        } else if (j == c || (i < e && at(i, j + 1) < at(i + 1, j))) {
            entries.push_back({LineKind::removed, std::string(oldLines[start + i])});
            ++i;
        } else {
            entries.push_back({LineKind::added, std::string(newLines[start + j])});
            ++j;
        }
    }
}

std::vector<DiffLine> compare(const Lines& oldLines, const Lines& newLines) {
    const std::size_t prefix = static_cast<std::size_t>(
        std::mismatch(oldLines.begin(), oldLines.end(), newLines.begin(), newLines.end()).first - oldLines.begin());
    const std::size_t oldLeft = oldLines.size() - prefix;
    const std::size_t newLeft = newLines.size() - prefix;
    std::size_t suffix = 0;
    // Bounded by what the prefix left over, so no line is counted twice: for old a and new a, a
    // the prefix takes one line and oldLeft is 0.
    while (suffix < oldLeft && suffix < newLeft &&
           oldLines[oldLines.size() - 1 - suffix] == newLines[newLines.size() - 1 - suffix]) {
        ++suffix;
    }
    const std::size_t oldEnd = oldLines.size() - suffix;
    const std::size_t newEnd = newLines.size() - suffix;

    std::vector<DiffLine> entries;
    appendAll(entries, LineKind::same, oldLines, 0, prefix);
    // The size test below divides to avoid an overflowing product, and checks c for 0 first: with
    // 3,000 by 2,000 lines the limit is 4,000,000 / 2,000 = 2,000, so the table is skipped.
    const std::size_t e = oldEnd - prefix;
    const std::size_t c = newEnd - prefix;
    // With one side empty there is nothing to search; the order is the same as the table's walk.
    if (e == 0 || c == 0 || e > maxTableCells / c) {
        appendAll(entries, LineKind::removed, oldLines, prefix, oldEnd);
        appendAll(entries, LineKind::added, newLines, prefix, newEnd);
    } else {
        compareMiddles(entries, oldLines, newLines, prefix, oldEnd, newEnd);
    }
    appendAll(entries, LineKind::same, oldLines, oldEnd, oldLines.size());
    return entries;
}

bool isChange(const DiffLine& line) { return line.kind == LineKind::added || line.kind == LineKind::removed; }

}  // namespace

std::string DiffLine::rendered() const {
    switch (kind) {
    case LineKind::same: return "  " + text;
    case LineKind::added: return "+ " + text;
    case LineKind::removed: return "- " + text;
    case LineKind::gap: break;
    }
    return "\u22ef";
}

std::vector<DiffLine> LineDiff::lines(std::string_view oldText, std::string_view newText, std::size_t context) {
    const std::vector<DiffLine> entries = compare(linesOf(oldText), linesOf(newText));
    std::vector<bool> shown(entries.size(), false);
    for (std::size_t j = 0; j < entries.size(); ++j) {
        if (!isChange(entries[j])) continue;
        const std::size_t from = j >= context ? j - context : 0;
        // Capping context at the entry count keeps a huge value from overflowing the sum. With 10
        // entries, a change at 5 and a context of 2 show 3 to 7.
        const std::size_t to = std::min(entries.size() - 1, j + std::min(context, entries.size()));
        for (std::size_t k = from; k <= to; ++k) shown[k] = true;
    }
    // Without this, texts with the same lines would come back as one gap.
    if (std::none_of(entries.begin(), entries.end(), isChange)) return {};
    std::vector<DiffLine> result;
    for (std::size_t j = 0; j < entries.size(); ++j) {
        if (shown[j]) {
            result.push_back(entries[j]);
        } else if (result.empty() || result.back().kind != LineKind::gap) {
            result.push_back({LineKind::gap, {}});
        }
    }
    return result;
}

}  // namespace beamwisp

std::size_t std::hash<beamwisp::DiffLine>::operator()(const beamwisp::DiffLine& line) const noexcept {
    return beamwisp::combinedHash(static_cast<int>(line.kind), line.text);
}
