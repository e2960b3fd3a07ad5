/*
 * Checks a line diff that yields same, added, removed and gap lines and keeps a chosen number of
 * unchanged lines around each change. Small cases go through a helper that joins the rendered
 * lines into one string, so a row shows its whole result; large ones look at the DiffLine values
 * themselves. Lines shared at both ends are set apart first, and the size of the middle left over
 * decides how it is compared.
 */
#include "BeamwispKit/Agents/LineDiff.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace beamwisp;

namespace {

// The rendered lines joined by "|".
std::string diff(const std::string& oldText, const std::string& newText, std::size_t context = 2) {
    std::string text;
    for (const DiffLine& line : LineDiff::lines(oldText, newText, context)) {
        // Works as a test for the first line because no rendered line is empty: even an empty line
        // has its two-character prefix.
        if (!text.empty()) text += '|';
        text += line.rendered();
    }
    return text;
}

// Both ends are included and each number ends with a line break; numbered(1, 3) gives "1\n2\n3\n".
std::string numbered(int from, int to) {
    std::string text;
    for (int i = from; i <= to; ++i) text += std::to_string(i) + "\n";
    return text;
}

}  // namespace

TEST(LineDiffTest, Cases) {
    struct Row {
        const char* name;
        std::string oldText;
        std::string newText;
        std::size_t context;
        std::string rendered;
    };
    const Row rows[] = {
        {"equal texts", "a\nb\n", "a\nb\n", 2, ""},
        {"only a final line break differs", "a\nb", "a\nb\n", 2, ""},
        {"both empty", "", "", 2, ""},
        {"a changed line: added first", "a\n", "b\n", 2, "+ b|- a"},
        {"from nothing", "", "x\n", 2, "+ x"},
        {"to nothing", "x\ny\n", "", 2, "- x|- y"},
        {"common first line", "a\nb\n", "a\nc\n", 2, "  a|+ c|- b"},
        {"no common line: every tie to the added side", "a\nb\n", "c\nd\n", 2, "+ c|+ d|- a|- b"},
        {"insertion inside", numbered(1, 8), "1\n2\n3\n4\nX\n5\n6\n7\n8\n", 2, "\u22ef|  3|  4|+ X|  5|  6|\u22ef"},
        {"additions at both ends", numbered(1, 10), "0\n" + numbered(1, 10) + "11\n", 2,
         "+ 0|  1|  2|\u22ef|  9|  10|+ 11"},
        {"context 0", "a\nb\nc\nd\ne\n", "a\nB\nc\nD\ne\n", 0, "\u22ef|+ B|- b|\u22ef|+ D|- d|\u22ef"},
        {"empty lines count", "a\n\nb\n", "a\nb\n", 2, "  a|- |  b"},
        // A carriage return is part of its line.
        {"CRLF against LF", "a\r\nb\r\n", "a\nb\n", 2, "+ a|+ b|- a\r|- b\r"},
        {"a repeated line in the middle", "x\na\ny\n", "x\na\na\ny\n", 2, "  x|  a|+ a|  y"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(diff(row.oldText, row.newText, row.context), row.rendered);
    }
}

// A gap shows only its sign, whatever text it carries.
TEST(LineDiffTest, RenderedForms) {
    EXPECT_EQ((DiffLine{DiffLine::Kind::same, "a"}).rendered(), "  a");
    EXPECT_EQ((DiffLine{DiffLine::Kind::added, "a"}).rendered(), "+ a");
    EXPECT_EQ((DiffLine{DiffLine::Kind::removed, "a"}).rendered(), "- a");
    EXPECT_EQ((DiffLine{DiffLine::Kind::gap, "ignored"}).rendered(), "\u22ef");
}

// Above 4,000,000 pairs of middle lines the middle is not searched: all removed lines, then all
// added ones, even where lines are shared. At 2,000 × 2,000 the table still decides.
TEST(LineDiffTest, LargeMiddles) {
    // Lines s0 to s1998. The old text below also gets "s1999" where the new one has "y", so the
    // middle matches at neither end and cannot shrink.
    std::string shared;
    for (int i = 0; i < 1999; ++i) shared += "s" + std::to_string(i) + "\n";
    // Middles of 2,001 old lines ("extra" and the shared ones) and 2,000 new ones (the shared ones
    // and "y"): 4,002,000 pairs.
    const auto cutOver = LineDiff::lines("first\nextra\n" + shared + "s1999\nz\n", "first\n" + shared + "y\nz\n", 0);
    std::size_t removed = 0;
    std::size_t added = 0;
    bool addedBeforeRemoved = false;
    for (const DiffLine& line : cutOver) {
        if (line.kind == DiffLine::Kind::removed) ++removed;
        if (line.kind == DiffLine::Kind::added) {
            ++added;
            // An added line before the last of the 2,001 removed ones would mean that the two
            // blocks are mixed.
            if (removed < 2001) addedBeforeRemoved = true;
        }
    }
    // A search would have kept the 1,999 shared lines and found only 2 removed and 1 added.
    EXPECT_EQ(removed, 2001u);
    EXPECT_EQ(added, 2000u);
    EXPECT_FALSE(addedBeforeRemoved);
    // With context 0 the common line "first" becomes a gap, so the changes start at index 1.
    EXPECT_EQ(cutOver.front().kind, DiffLine::Kind::gap);
    EXPECT_EQ(cutOver[1], (DiffLine{DiffLine::Kind::removed, "extra"}));

    // A removal at the start of a long text: the common last lines leave a middle of one line.
    const auto removal = LineDiff::lines("extra\n" + shared, shared, 0);
    ASSERT_EQ(removal.size(), 2u);
    EXPECT_EQ(removal[0], (DiffLine{DiffLine::Kind::removed, "extra"}));
    EXPECT_EQ(removal[1].kind, DiffLine::Kind::gap);

    // Exactly 4,000,000 pairs without a shared line. The order tells which way was taken: the
    // table puts added lines first, the cut-over puts removed lines first.
    std::string oldMiddle;
    std::string newMiddle;
    for (int i = 0; i < 2000; ++i) {
        oldMiddle += "o" + std::to_string(i) + "\n";
        newMiddle += "n" + std::to_string(i) + "\n";
    }
    const auto table = LineDiff::lines(oldMiddle, newMiddle, 0);
    ASSERT_EQ(table.size(), 4000u);
    EXPECT_EQ(table.front(), (DiffLine{DiffLine::Kind::added, "n0"}));
    EXPECT_EQ(table[1999], (DiffLine{DiffLine::Kind::added, "n1999"}));
    EXPECT_EQ(table[2000], (DiffLine{DiffLine::Kind::removed, "o0"}));
}
