/*
 * Two small value types must compare and hash by every one of their fields, with text compared by
 * canonical equivalence instead of byte by byte.
 */
#include "BeamwispKit/Automation/OneOffItems.hpp"

#include "support/FieldChanges.hpp"

#include <gtest/gtest.h>

#include <functional>

using namespace beamwisp;

TEST(OneOffItemsTest, EveryFieldCountsAndTextsCompareCanonically) {
    test::expectEveryFieldCounts<OneOffApp>(
        OneOffApp{"com.example.Editor", "Editor"},
        {[](OneOffApp& a) { a.bundleID = "com.example.Other"; }, [](OneOffApp& a) { a.name = "Other"; }}, true);
    test::expectEveryFieldCounts<PIDWatch>(
        PIDWatch{4711, "rsync"}, {[](PIDWatch& w) { w.pid = 4712; }, [](PIDWatch& w) { w.name = "cp"; }}, true);
    // A name typed with a combining accent is the same name as the precomposed one.
    const OneOffApp composed{"org.example.cafe", "Caf\u00E9"};
    const OneOffApp decomposed{"org.example.cafe", "Cafe\u0301"};
    EXPECT_EQ(composed, decomposed);
    // Values that compare equal have to hash alike, or an unordered container could hold both
    // spellings of one name as separate entries.
    EXPECT_EQ(std::hash<OneOffApp>{}(composed), std::hash<OneOffApp>{}(decomposed));
    EXPECT_EQ((PIDWatch{1, "Caf\u00E9"}), (PIDWatch{1, "Cafe\u0301"}));
}
