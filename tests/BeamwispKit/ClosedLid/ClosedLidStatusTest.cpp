/*
 * Checks the caption shown for each closed-lid status and how statuses compare. Some statuses
 * carry a payload, such as a block with its battery floor or a service error with its message, and
 * that payload must reach both the caption and the comparison.
 */
#include "BeamwispKit/ClosedLid/ClosedLidStatus.hpp"

#include <gtest/gtest.h>

using namespace beamwisp;

TEST(ClosedLidStatusTest, Captions) {
    struct Case {
        ClosedLidStatus status;
        const char* caption;
    };
    // The percentage in the low-battery caption comes from the block, which is why 20 and 5 both
    // appear. A service error shows its message unchanged and adds nothing of its own, so an empty
    // message gives an empty caption.
    const Case cases[] = {
        {ClosedLidStatus::off(), "Installs a small helper. Battery and heat limits stay on."},
        {ClosedLidStatus::needsApproval(),
         "Allow the Beamwisp helper in the system's authentication prompt to finish."},
        {ClosedLidStatus::unavailable(),
         "The system couldn't install the helper. Install Beamwisp from its package and try again."},
        {ClosedLidStatus::ready(), "Works during a session. Your computer sleeps as usual otherwise."},
        {ClosedLidStatus::active(), "Active: your computer stays awake with the lid closed."},
        {ClosedLidStatus::blocked(ClosedLidBlock::heat()), "Off while your computer is running hot."},
        {ClosedLidStatus::blocked(ClosedLidBlock::lowBattery(20)), "Off below 20% battery. Plug in to resume."},
        {ClosedLidStatus::blocked(ClosedLidBlock::lowBattery(5)), "Off below 5% battery. Plug in to resume."},
        {ClosedLidStatus::disabledElsewhere(), "Sleep is already turned off with logind, outside Beamwisp."},
        {ClosedLidStatus::helperError(), "Can't reach the helper. Turn closed-lid mode off and on again."},
        {ClosedLidStatus::serviceError("Couldn't install the helper: Access denied."),
         "Couldn't install the helper: Access denied."},
        {ClosedLidStatus::serviceError(""), ""},
    };
    for (const auto& c : cases) {
        // The expected caption doubles as the name of the row, so a failure in the last one shows
        // an empty trace.
        SCOPED_TRACE(c.caption);
        EXPECT_EQ(c.status.caption(), c.caption);
    }
}

TEST(ClosedLidStatusTest, PayloadsTakePartInEquality) {
    using Block = ClosedLidBlock;
    // Blocks differ by kind and, for a low battery, by floor. A floor that moves from 20 to 21
    // therefore makes a different status, although both are blocked.
    EXPECT_EQ(ClosedLidStatus::blocked(Block::lowBattery(20)), ClosedLidStatus::blocked(Block::lowBattery(20)));
    EXPECT_NE(ClosedLidStatus::blocked(Block::lowBattery(20)), ClosedLidStatus::blocked(Block::lowBattery(21)));
    EXPECT_NE(ClosedLidStatus::blocked(Block::lowBattery(20)), ClosedLidStatus::blocked(Block::heat()));
    EXPECT_NE(ClosedLidStatus::serviceError("a"), ClosedLidStatus::serviceError("b"));
    // A message that reads like another status's caption is still a service error.
    EXPECT_NE(ClosedLidStatus::serviceError(ClosedLidStatus::off().caption()), ClosedLidStatus::off());
    // Heat has no floor, which reads as an empty optional and not as 0.
    EXPECT_EQ(Block::heat().floor(), std::nullopt);
    EXPECT_EQ(Block::lowBattery(20).floor(), 20);
    // The two statuses are separate objects with equal text. They must hash alike, which a hash of
    // the text's address would not ensure.
    EXPECT_EQ(std::hash<ClosedLidStatus>{}(ClosedLidStatus::serviceError("a")),
              std::hash<ClosedLidStatus>{}(ClosedLidStatus::serviceError("a")));
}
