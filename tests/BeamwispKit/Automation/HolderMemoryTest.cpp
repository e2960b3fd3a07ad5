#include "BeamwispKit/Automation/HolderMemory.hpp"

#include <gtest/gtest.h>

namespace beamwisp {
namespace {

const Date nine = Date::fromUnix(1742461200);
const Date ten = nine.adding(3600);

// One pass that offers and adds the given ids.
void passAdding(HolderMemory& memory, std::initializer_list<std::string_view> ids, Date now) {
    memory.beginPass();
    for (const std::string_view id : ids) {
        const auto slot = memory.slot(id);
        if (memory.admit(slot)) memory.add(slot, now);
    }
    memory.endPass();
}

TEST(HolderMemoryTest, AnIdKeepsItsStartWhileOfferedAndBeginsAfreshAfterAGap) {
    HolderMemory memory;
    passAdding(memory, {"rule:A"}, nine);
    memory.beginPass();
    const auto slot = memory.slot("rule:A");
    EXPECT_TRUE(memory.admit(slot));
    EXPECT_FALSE(memory.admit(slot));  // the first offer of a pass wins
    EXPECT_EQ(memory.add(slot, ten), nine);
    memory.endPass();

    passAdding(memory, {}, ten);
    EXPECT_EQ(memory.slotCount(), 0U);
    passAdding(memory, {"rule:A"}, ten);
    memory.beginPass();
    EXPECT_EQ(memory.add(memory.slot("rule:A"), ten.adding(60)), ten);
    memory.endPass();
}

// A freed slot goes to the next new id, which must not inherit what the old id left.
TEST(HolderMemoryTest, ASlotGivenToAnotherIdCarriesNothingOver) {
    HolderMemory memory;
    memory.dismiss("process:backup");
    passAdding(memory, {"rule:A"}, nine);
    memory.beginPass();
    const auto a = memory.slot("rule:A");
    memory.rememberLabel(a, HolderMemory::RuleLabel{RuleMatch::all, {}, "While charging"});
    memory.admit(a);
    memory.add(a, nine);
    memory.endPass();

    passAdding(memory, {}, ten);  // rule:A is no longer offered: its slot is free
    memory.beginPass();
    const auto b = memory.slot("pid:42");
    EXPECT_EQ(b, a);
    EXPECT_EQ(memory.id(b), "pid:42");
    EXPECT_EQ(memory.ruleLabel(b), nullptr);
    EXPECT_TRUE(memory.admit(b));
    EXPECT_EQ(memory.add(b, ten), ten);
    memory.endPass();
    EXPECT_EQ(memory.slotCount(), 1U);
}

TEST(HolderMemoryTest, ADismissalLastsWhileTheIdIsOffered) {
    HolderMemory memory;
    memory.dismiss("rule:A");
    memory.beginPass();
    const auto slot = memory.slot("rule:A");
    EXPECT_FALSE(memory.admit(slot));
    memory.endPass();
    memory.beginPass();
    EXPECT_FALSE(memory.admit(memory.slot("rule:A")));
    memory.endPass();
    passAdding(memory, {}, ten);
    memory.beginPass();
    EXPECT_TRUE(memory.admit(memory.slot("rule:A")));
    memory.endPass();
}

}  // namespace
}  // namespace beamwisp
