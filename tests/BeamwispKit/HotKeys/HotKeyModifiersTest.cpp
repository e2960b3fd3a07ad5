/*
 * Checks that HotKeyModifiers works as a bit set and turns into Carbon flags and display symbols.
 * The raw bits are written into stored shortcuts, so they are compared with literals here, not
 * with values derived from the type.
 */
#include "BeamwispKit/HotKeys/HotKeyModifiers.hpp"

#include "HotKeyTestSupport.hpp"

#include <gtest/gtest.h>

using namespace beamwisp;
using beamwisp::test::kCommand;
using beamwisp::test::kControl;
using beamwisp::test::kOption;
using beamwisp::test::kShift;

// A changed bit would make stored shortcuts read back with other modifiers: 11 is 1 + 2 + 8, which
// is control, option and command.
TEST(HotKeyModifiersTest, RawBitsAreTheStoredFormat) {
    EXPECT_EQ(kControl.rawValue, 0x01);
    EXPECT_EQ(kOption.rawValue, 0x02);
    EXPECT_EQ(kShift.rawValue, 0x04);
    EXPECT_EQ(kCommand.rawValue, 0x08);
}

struct FlagsCase {
    const char* name;
    HotKeyModifiers modifiers;
    std::uint32_t carbonFlags;
    const char* symbols;
};
// Flags add up over the set: all four give 4096 + 2048 + 512 + 256 = 6912. Of 0xF1 only the lowest
// bit is a known modifier, so it reads as control alone.
const FlagsCase kFlags[] = {
    {"empty set", {}, 0, ""},
    {"control", kControl, 4096, "\u2303"},
    {"option", kOption, 2048, "\u2325"},
    {"shift", kShift, 512, "\u21E7"},
    {"command", kCommand, 256, "\u2318"},
    // Symbols keep control, option, shift, command order whatever the bit order suggests.
    {"command and shift", kCommand | kShift, 768, "\u21E7\u2318"},
    {"all four", kCommand | kShift | kOption | kControl, 6912, "\u2303\u2325\u21E7\u2318"},
    {"unknown high bits carry no flag or symbol", HotKeyModifiers{0xF1}, 4096, "\u2303"},
};

TEST(HotKeyModifiersTest, CarbonFlagsAndSymbols) {
    for (const auto& c : kFlags) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.modifiers.carbonFlags(), c.carbonFlags);
        EXPECT_EQ(c.modifiers.symbols(), c.symbols);
    }
}

TEST(HotKeyModifiersTest, SetOperations) {
    const auto controlOption = kControl | kOption;
    EXPECT_EQ(controlOption & (kOption | kCommand), kOption);
    EXPECT_EQ(controlOption ^ (kOption | kCommand), kControl | kCommand);
    EXPECT_EQ(controlOption - kOption, kControl);
    EXPECT_TRUE(controlOption.contains(kControl));
    // contains needs every bit of its argument; control is there but shift is not.
    EXPECT_FALSE(controlOption.contains(kControl | kShift));
    EXPECT_TRUE(kControl.isSubset(controlOption));
    EXPECT_FALSE(controlOption.isSubset(kControl));
    EXPECT_TRUE(controlOption.isDisjoint(kShift | kCommand));
    EXPECT_FALSE(controlOption.isDisjoint(kOption));
    EXPECT_TRUE(HotKeyModifiers{}.isEmpty());

    auto modifiers = kShift;
    // Unlike the operators above, insert and remove change the set in place.
    modifiers.insert(kCommand);
    modifiers.remove(kShift);
    EXPECT_EQ(modifiers, kCommand);
}
