/*
 * Pins HelperSleepState to the numbers 0, 1 and 2 in both directions, the form in which replies
 * carry it. The size is asserted first because the loop indexes the list by raw value.
 */
#include "BeamwispKit/ClosedLid/HelperSleepState.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>

using namespace beamwisp;

TEST(HelperSleepStateTest, RawValuesAreZeroToTwoAndNothingElse) {
    const HelperSleepState expected[] = {HelperSleepState::normal, HelperSleepState::heldByBeamwisp,
                                         HelperSleepState::disabledElsewhere};
    ASSERT_EQ(allHelperSleepStates.size(), std::size(expected));
    for (std::int64_t raw = 0; raw < 3; ++raw) {
        SCOPED_TRACE(raw);
        EXPECT_EQ(allHelperSleepStates[raw], expected[raw]);
        EXPECT_EQ(rawValue(expected[raw]), raw);
        EXPECT_EQ(helperSleepStateFromRawValue(raw), expected[raw]);
    }
    // The range must be checked at full width: INT64_MIN cut down to 32 bits would be 0, a valid
    // state.
    for (const std::int64_t raw : {std::int64_t{-1}, std::int64_t{3}, INT64_MIN, INT64_MAX}) {
        SCOPED_TRACE(raw);
        EXPECT_EQ(helperSleepStateFromRawValue(raw), std::nullopt);
    }
}
